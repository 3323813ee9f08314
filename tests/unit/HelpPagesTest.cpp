#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/bundle/Bundle.h"

namespace {

QString pageText(const QString& name) {
    QFile page(platform::Bundle::main().helpPage(name));
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

// The page of each phrase language, made at build time, lists every phrase the recogniser
// listens for with that language, each in a row of its own, and nothing else.
TEST(HelpPagesTest, EachVoiceCommandPageListsEveryPhraseOfItsTable) {
    for (int tag = 100; tag <= 106; ++tag) {
        SCOPED_TRACE(tag);
        const QString html = pageText("voice-commands." + voicePhraseLanguage(tag) + ".html");
        ASSERT_FALSE(html.isEmpty());
        const auto table = voicePhraseTable(tag);
        for (const auto& entry : table)
            EXPECT_TRUE(html.contains("<tr><td>" + QString::fromUtf8(entry.phrase).toHtmlEscaped() +
                                      "</td>"))
                << entry.phrase;
        EXPECT_EQ(html.count("<tr><td>"), qsizetype(table.size()));
    }
}

// Each page's links lead to a page the program has, or to a part of the same page.
TEST(HelpPagesTest, LinksBetweenThePagesLeadToPagesThatExist) {
    const QRegularExpression link(R"(href="([^"#]*)(#([^"]*))?")");
    for (const char* name : {"user-guide.en.html", "voice-commands.en.html"}) {
        SCOPED_TRACE(name);
        const QString html = pageText(name);
        ASSERT_FALSE(html.isEmpty());
        for (const auto& match : link.globalMatch(html)) {
            const QString target = match.captured(1).isEmpty() ? QString(name) : match.captured(1);
            const QString text = pageText(target);
            EXPECT_FALSE(text.isEmpty()) << target.toStdString();
            if (match.hasCaptured(3))
                EXPECT_TRUE(text.contains("id=\"" + match.captured(3) + "\""))
                    << match.captured(0).toStdString();
        }
    }
}

}  // namespace
