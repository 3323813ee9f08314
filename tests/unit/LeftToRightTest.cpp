#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include "Screens/LocalizedString.h"

namespace {

// An address in a right-to-left sentence keeps its characters in reading order from left to
// right, on one line and across a wrap, wherever it stands in the sentence.
TEST(LeftToRightTest, AnAddressInHebrewTextReadsLeftToRight) {
    const QString address = "https://help.example.org/new-user-guide/Guide/en/";
    const QString sentences[] = {
        QString::fromUtf8("אף דפדפן לא הצליח לפתוח את המדריך בכתובת %1."),
        QString::fromUtf8("%1 אינו כתובת"),
    };
    for (const auto& sentence : sentences) {
        for (const qreal width : {2000.0, 220.0}) {
            SCOPED_TRACE(sentence.toStdString() + " " + std::to_string(width));
            const QString text = sentence.arg(leftToRight(address));
            QTextLayout layout(text, QFont());
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(width);
            layout.endLayout();
            const int start = text.indexOf(address);
            ASSERT_GE(start, 0);
            for (int i = start + 1; i + 1 < start + address.size(); ++i) {
                const QTextLine here = layout.lineForTextPosition(i);
                const QTextLine next = layout.lineForTextPosition(i + 1);
                if (here.lineNumber() != next.lineNumber()) continue;
                EXPECT_LT(here.cursorToX(i), here.cursorToX(i + 1))
                    << "at " << i - start << " of the address";
            }
        }
    }
}

}  // namespace
