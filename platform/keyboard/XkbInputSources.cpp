#include "platform/keyboard/XkbInputSources.h"
#include "platform/x11/XEventReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QtDebug>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// One XKB layout, with its variant (empty for the layout's default).
struct Layout {
    QString name;
    QString variant;
    bool operator==(const Layout&) const = default;
};

struct KnownLayout {
    const char* name;
    const char* identifier;
};
constexpr std::array<KnownLayout, 5> kKnownLayouts{{
    {"us", "com.apple.keylayout.US"},
    {"dk", "com.apple.keylayout.Danish"},
    {"il", "com.apple.keylayout.Hebrew"},
    {"pt", "com.apple.keylayout.Portuguese"},
    {"fr", "com.apple.keylayout.French"},
}};
const QString kOtherLayoutPrefix = QStringLiteral("org.xkb.layout.");

QString identifierOf(const Layout& layout) {
    if (layout.variant.isEmpty()) {
        for (const auto& known : kKnownLayouts) {
            if (layout.name == QLatin1String(known.name))
                return QString::fromLatin1(known.identifier);
        }
    }
    const QString variant = layout.variant.isEmpty() ? QString() : "(" + layout.variant + ")";
    return kOtherLayoutPrefix + layout.name + variant;
}

// Names are checked here because they end up as setxkbmap arguments.
std::optional<Layout> layoutOf(const QString& identifier) {
    for (const auto& known : kKnownLayouts) {
        if (identifier == QLatin1String(known.identifier)) return Layout{known.name, {}};
    }
    if (!identifier.startsWith(kOtherLayoutPrefix)) return std::nullopt;
    static const QRegularExpression form(QStringLiteral(R"(^(\w[\w-]*)(?:\((\w[\w-]*)\))?$)"));
    const auto match = form.match(identifier.mid(kOtherLayoutPrefix.size()));
    if (!match.hasMatch()) return std::nullopt;
    return Layout{match.captured(1), match.captured(2)};
}

// The root window's _XKB_RULES_NAMES: what the keymap was built from.
struct RulesNames {
    QString rules;
    QString model;
    std::vector<Layout> layouts;
    QString options;

    static RulesNames parse(const QByteArray& property) {
        const QList<QByteArray> fields = property.split('\0');
        const auto field = [&fields](int i) {
            return i < fields.size() ? QString::fromUtf8(fields[i]) : QString();
        };
        RulesNames names{field(0), field(1), {}, field(4)};
        const QStringList layouts = field(2).split(',', Qt::SkipEmptyParts);
        const QStringList variants = field(3).split(',');
        for (int i = 0; i < layouts.size(); ++i) {
            names.layouts.push_back({layouts[i], i < variants.size() ? variants[i] : QString()});
        }
        return names;
    }

    QStringList setxkbmapArguments(const QString& display) const {
        QStringList layoutList;
        QStringList variantList;
        for (const auto& layout : layouts) {
            layoutList << layout.name;
            variantList << layout.variant;
        }
        QStringList arguments{"-display", display};
        if (!rules.isEmpty()) arguments << "-rules" << rules;
        if (!model.isEmpty()) arguments << "-model" << model;
        arguments << "-layout" << layoutList.join(',') << "-variant" << variantList.join(',');
        // An empty option first clears the old ones, so the list is exactly what was there.
        arguments << "-option"
                  << "";
        if (!options.isEmpty()) arguments << "-option" << options;
        return arguments;
    }
};

// The layouts and variants of the XKB data's rules list ("! layout" and "! variant").
struct LayoutCatalogue {
    QStringList layouts;
    std::vector<Layout> variants;

    bool contains(const Layout& layout) const {
        if (!layouts.contains(layout.name)) return false;
        return layout.variant.isEmpty() ||
               std::find(variants.begin(), variants.end(), layout) != variants.end();
    }

    static LayoutCatalogue read(const QString& rules) {
        LayoutCatalogue catalogue;
        QFile file(listFile(rules.isEmpty() ? QStringLiteral("evdev") : rules));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return catalogue;
        QTextStream stream(&file);
        QString section;
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            if (line.startsWith('!')) {
                section = line.mid(1).trimmed();
                continue;
            }
            const QStringList words = line.simplified().split(' ');
            if (words.size() < 2) continue;
            if (section == QLatin1String("layout")) {
                catalogue.layouts << words[0];
            } else if (section == QLatin1String("variant") && words[1].endsWith(':')) {
                catalogue.variants.push_back({words[1].chopped(1), words[0]});
            }
        }
        return catalogue;
    }

    // In the first of libxkbcommon's data folders that has it, as setxkbmap finds it.
    static QString listFile(const QString& rules) {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        QString found;
        for (unsigned i = 0;
             context && found.isEmpty() && i < xkb_context_num_include_paths(context); ++i) {
            const QString path = QString::fromUtf8(xkb_context_include_path_get(context, i)) +
                                 "/rules/" + rules + ".lst";
            if (QFile::exists(path)) found = path;
        }
        if (context) xkb_context_unref(context);
        return found;
    }
};

const QString kSetxkbmap = QStringLiteral("setxkbmap");

}  // namespace

struct XkbInputSources::Connection {
    ::Display* display = nullptr;
    int xkbEventBase = 0;
    Atom rulesNamesAtom = None;
    std::unique_ptr<XEventReader> reader;
    mutable XkbDescPtr keymap = nullptr;

    ~Connection() {
        reader.reset();
        dropKeymap();
        if (display) XCloseDisplay(display);
    }

    bool open(const char* displayName) {
        display = XOpenDisplay(displayName);
        if (!display) return false;
        int opcode = 0;
        int error = 0;
        int major = XkbMajorVersion;
        int minor = XkbMinorVersion;
        if (!XkbQueryExtension(display, &opcode, &xkbEventBase, &error, &major, &minor)) {
            return false;
        }
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask,
                              XkbGroupLockMask);
        constexpr unsigned keyboardEvents =
            XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbNamesNotifyMask;
        XkbSelectEvents(display, XkbUseCoreKbd, keyboardEvents, keyboardEvents);
        rulesNamesAtom = XInternAtom(display, "_XKB_RULES_NAMES", False);
        XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
        XFlush(display);
        return true;
    }

    RulesNames rulesNames() const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QByteArray property;
        if (XGetWindowProperty(display, DefaultRootWindow(display), rulesNamesAtom, 0, 1024, False,
                               XA_STRING, &type, &format, &count, &after, &data) == Success &&
            data) {
            if (format == 8) property = QByteArray(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        return RulesNames::parse(property);
    }

    XkbStateRec state() const {
        XkbStateRec state{};
        XkbGetState(display, XkbUseCoreKbd, &state);
        return state;
    }

    // Fetched when first needed after each keymap change: a character table asks for every
    // key in a row.
    XkbDescPtr currentKeymap() const {
        if (!keymap) keymap = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
        return keymap;
    }

    void dropKeymap() {
        if (keymap) XkbFreeKeyboard(keymap, 0, True);
        keymap = nullptr;
    }
};

XkbInputSources::XkbInputSources(NotificationCenter& notifications, const char* displayName,
                                 ProcessLauncher& launcher)
    : launcher_(launcher),
      notifications_(notifications),
      connection_(std::make_unique<Connection>()) {
    setxkbmapTimeout_.setSingleShot(true);
    setxkbmapTimeout_.setInterval(setxkbmapTimeoutMs);
    connect(&setxkbmapTimeout_, &QTimer::timeout, this, [this] {
        qWarning("setxkbmap did not end in time: the keyboard layout is not enabled.");
        setxkbmap_.reset();
        finishChange(false);
        runNextChange();
    });
    if (!connection_->open(displayName)) {
        qWarning("Keyboard input sources are unavailable: no X display with XKB.");
        connection_.reset();
        return;
    }
    lastEnabled_ = enabledSources();
    lastSelected_ = currentSource();
    startSource_ = lastSelected_;
    connection_->reader = std::make_unique<XEventReader>(connection_->display,
                                                         [this](XEvent& event) { handle(event); });
}

XkbInputSources::~XkbInputSources() {
    if (!connection_ || !restoring_) return;
    // A restore still waiting or running would end with this object: a setxkbmap of its own,
    // not waited for, finishes it.
    setxkbmap_.reset();
    pendingChanges_.clear();
    lockRestoreGroup();
    if (const QStringList arguments = restoreArguments(); !arguments.isEmpty())
        QProcess::startDetached(kSetxkbmap, arguments);
}

bool XkbInputSources::isConnected() const {
    return connection_ != nullptr;
}

QStringList XkbInputSources::installedSources() const {
    if (!connection_) return {};
    QStringList identifiers;
    for (const QString& name : LayoutCatalogue::read(connection_->rulesNames().rules).layouts) {
        identifiers << identifierOf({name, {}});
    }
    return identifiers;
}

QStringList XkbInputSources::enabledSources() const {
    if (!connection_) return {};
    QStringList identifiers;
    for (const auto& layout : connection_->rulesNames().layouts)
        identifiers << identifierOf(layout);
    return identifiers;
}

bool XkbInputSources::isInstalled(const QString& identifier) const {
    const auto layout = layoutOf(identifier);
    return connection_ && layout &&
           LayoutCatalogue::read(connection_->rulesNames().rules).contains(*layout);
}

bool XkbInputSources::isEnabled(const QString& identifier) const {
    const auto layout = layoutOf(identifier);
    if (!connection_ || !layout) return false;
    const auto layouts = connection_->rulesNames().layouts;
    return std::find(layouts.begin(), layouts.end(), *layout) != layouts.end();
}

bool XkbInputSources::enable(const QString& identifier, EnableFinished finished) {
    if (isEnabled(identifier)) {
        if (finished) finished(true);
        return true;
    }
    if (!isInstalled(identifier)) return false;
    const auto enables = std::count_if(pendingChanges_.begin(), pendingChanges_.end(),
                                       [](const PendingChange& c) { return c.identifier; });
    if (connection_->rulesNames().layouts.size() + enables >= maximumGroups) return false;
    if (!launcher_.isInstalled(kSetxkbmap)) {
        qWarning("Cannot enable a keyboard layout: setxkbmap is not installed.");
        return false;
    }
    pendingChanges_.push_back({identifier, std::move(finished)});
    runNextChange();
    return true;
}

void XkbInputSources::restoreStartLayouts() {
    if (!connection_) return;
    restoring_ = true;
    pendingChanges_.push_back({std::nullopt, {}});
    runNextChange();
}

void XkbInputSources::restoreStartLayoutsOnCrash() {
    if (!connection_ || crashRestore_) return;
    crashRestore_ = std::make_unique<CrashLayoutRestore>(
        QString::fromLocal8Bit(DisplayString(connection_->display)));
    prepareCrashRestore();
}

// One setxkbmap at a time: each writes the whole layout list, so it must start from the list
// the one before it left.
void XkbInputSources::runNextChange() {
    while (!setxkbmap_ && !pendingChanges_.empty()) {
        const auto identifier = pendingChanges_.front().identifier;
        QStringList arguments;
        if (!identifier) {
            lockRestoreGroup();
            arguments = restoreArguments();
            if (arguments.isEmpty()) {
                finishChange(true);
                continue;
            }
        } else {
            RulesNames names = connection_->rulesNames();
            if (isEnabled(*identifier) || names.layouts.size() >= maximumGroups) {
                finishChange(isEnabled(*identifier));
                continue;
            }
            if (!added_.contains(*identifier)) added_ << *identifier;
            names.layouts.push_back(*layoutOf(*identifier));
            arguments = names.setxkbmapArguments(
                QString::fromLocal8Bit(DisplayString(connection_->display)));
        }
        prepareCrashRestore();
        setxkbmap_ =
            launcher_.start(kSetxkbmap, arguments, [this](ProcessLauncher::Outcome outcome) {
                setxkbmapTimeout_.stop();
                setxkbmap_.reset();
                connection_->dropKeymap();
                const auto& change = pendingChanges_.front().identifier;
                finishChange(outcome == ProcessLauncher::Outcome::Succeeded &&
                             (!change || isEnabled(*change)));
                runNextChange();
            });
        setxkbmapTimeout_.start();
    }
}

void XkbInputSources::finishChange(bool done) {
    auto finished = std::move(pendingChanges_.front().finished);
    pendingChanges_.pop_front();
    restoring_ = std::any_of(pendingChanges_.begin(), pendingChanges_.end(),
                             [](const PendingChange& c) { return !c.identifier; });
    if (finished) finished(done);
}

QStringList XkbInputSources::restoreArguments() const {
    RulesNames names = connection_->rulesNames();
    const std::size_t before = names.layouts.size();
    std::erase_if(names.layouts,
                  [this](const Layout& layout) { return added_.contains(identifierOf(layout)); });
    if (names.layouts.size() == before || names.layouts.empty()) return {};
    return names.setxkbmapArguments(QString::fromLocal8Bit(DisplayString(connection_->display)));
}

int XkbInputSources::restoreGroup() const {
    if (!startSource_) return -1;
    int group = 0;
    for (const auto& layout : connection_->rulesNames().layouts) {
        const QString identifier = identifierOf(layout);
        if (identifier == *startSource_) return group;
        if (!added_.contains(identifier)) ++group;
    }
    return -1;
}

bool XkbInputSources::lockRestoreGroup() {
    const int group = restoreGroup();
    if (group < 0) return false;
    XkbLockGroup(connection_->display, XkbUseCoreKbd, static_cast<unsigned>(group));
    XFlush(connection_->display);
    return true;
}

void XkbInputSources::prepareCrashRestore() {
    if (crashRestore_) crashRestore_->prepare(restoreGroup(), restoreArguments());
}

bool XkbInputSources::select(const QString& identifier) {
    const auto layout = layoutOf(identifier);
    if (!connection_ || !layout) return false;
    const auto layouts = connection_->rulesNames().layouts;
    const auto found = std::find(layouts.begin(), layouts.end(), *layout);
    if (found == layouts.end()) return false;
    XkbLockGroup(connection_->display, XkbUseCoreKbd,
                 static_cast<unsigned>(std::distance(layouts.begin(), found)));
    XFlush(connection_->display);
    return true;
}

std::optional<QString> XkbInputSources::currentSource() const {
    if (!connection_) return std::nullopt;
    const auto layouts = connection_->rulesNames().layouts;
    const std::size_t group = connection_->state().locked_group;
    if (group >= layouts.size()) return std::nullopt;
    return identifierOf(layouts[group]);
}

QString XkbInputSources::characterForKeyCode(int keyCode) const {
    const auto keycode = positions_.desktopKeycodeOf(keyCode);
    if (!connection_ || !keycode) return {};
    const XkbDescPtr keymap = connection_->currentKeymap();
    KeySym keysym = NoSymbol;
    unsigned consumed = 0;
    if (!keymap ||
        !XkbTranslateKeyCode(keymap, *keycode, XkbBuildCoreState(0, connection_->state().group),
                             &consumed, &keysym)) {
        return {};
    }
    char buffer[8] = {};
    if (xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(keysym), buffer, sizeof buffer) <= 0) {
        return {};
    }
    return QString::fromUtf8(buffer);
}

void XkbInputSources::handle(XEvent& event) {
    if (event.type == PropertyNotify) {
        if (event.xproperty.atom == connection_->rulesNamesAtom) postChanges();
        return;
    }
    if (event.type != connection_->xkbEventBase) return;
    const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
    if (xkb.any.xkb_type == XkbNewKeyboardNotify || xkb.any.xkb_type == XkbMapNotify) {
        connection_->dropKeymap();
    }
    postChanges();
}

// Several events tell of one change (setxkbmap writes the property and loads a keyboard), so
// each notification goes out only when what it names has changed.
void XkbInputSources::postChanges() {
    prepareCrashRestore();
    const QStringList enabled = enabledSources();
    if (enabled != lastEnabled_) {
        lastEnabled_ = enabled;
        notifications_.post(enabledSourcesChangedNotification);
    }
    const auto selected = currentSource();
    if (selected != lastSelected_) {
        lastSelected_ = selected;
        notifications_.post(selectedSourceChangedNotification);
    }
}

}  // namespace platform
