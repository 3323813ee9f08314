#include "Screens/hands-free/AutoClickVC.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/TintedImage.h"
#include "Screens/hands-free/AutoClickImages.h"
#include "Screens/hands-free/DwellTimers.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "platform/Platform.h"
#include "platform/images/IconCache.h"
#include "platform/input/EventPoster.h"
#include "platform/status/StatusItem.h"
#include "platform/windows/WindowLevel.h"

namespace {

using platform::MouseButton;

// The click-options pane keeps the dwell time within these bounds.
constexpr double minimumDwellTime = 1.0;
constexpr double maximumDwellTime = 10.0;
constexpr int buttonSide = 44;
constexpr int iconSide = 30;

const QString pauseTip = QStringLiteral("Pause auto-click");
const QString resumeTip = QStringLiteral("Resume auto-click");

std::shared_ptr<ClickOptionModel> clickOptions() {
    return sharedCommonFunctions().clickOptionModel;
}

// A missing or zero dwell time would make a timer that fires without pause.
double dwellTime() {
    const auto options = clickOptions();
    const double stored = options ? options->dwellClick.get() : 0.0;
    if (!(stored >= minimumDwellTime)) return minimumDwellTime;  // NaN too
    return std::min(stored, maximumDwellTime);
}

bool on(const QAbstractButton* button) {
    return button && button->isChecked();
}

}  // namespace

AutoClickVC::AutoClickVC(QWidget* parent) : QWidget(parent) {
    setObjectName("AutoClickVC");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->setSpacing(2);

    // The tips share one row above the buttons, which keeps its height while they hide.
    auto* tips = new QGridLayout;
    playToolTip = addTip(tips, localizedStringByLanguageTag(pauseTip));
    dragToolTip = addTip(tips, localizedString("Drag and drop"));
    rightToolTip = addTip(tips, localizedString("Right click"));
    doubleToolTip = addTip(tips, localizedString("Double click"));
    layout->addLayout(tips);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    playBtn = addButton(row, "playBtn", "pause");
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    row->addWidget(separator);
    sepratorView = separator;
    dragBtn = addButton(row, "dragBtn", "drag");
    rightBtn = addButton(row, "rightBtn", "right");
    doubleBtn = addButton(row, "doubleBtn", "double");
    layout->addLayout(row);

    connect(playBtn, &QAbstractButton::clicked, this, [this] { PlayBtnClick(playBtn); });
    connect(dragBtn, &QAbstractButton::clicked, this, [this] { DragBtnClick(dragBtn); });
    connect(rightBtn, &QAbstractButton::clicked, this, [this] { RightBtnClick(rightBtn); });
    connect(doubleBtn, &QAbstractButton::clicked, this, [this] { DoubleBtnClick(doubleBtn); });
    typeTargets_ = {{"dragBtn", {dragBtn, dragToolTip}},
                    {"rightBtn", {rightBtn, rightToolTip}},
                    {"doubleBtn", {doubleBtn, doubleToolTip}}};
    // The buttons show images only: a screen reader reads each by its tip.
    for (const auto& [name, target] : typeTargets_)
        target.first->setAccessibleName(target.second->text());
    playBtn->setAccessibleName(playToolTip->text());
    viewDidLoad();
}

AutoClickVC::~AutoClickVC() {
    dwellTimers().stopOwnedBy(this);
}

QAbstractButton* AutoClickVC::addButton(QBoxLayout* row, const QString& name,
                                        const QString& image) {
    auto* button = new QToolButton(this);
    row->addWidget(button);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(buttonSide, buttonSide);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("btnName", name);
    button->installEventFilter(this);
    setButtonImage(button, image);
    return button;
}

QLabel* AutoClickVC::addTip(QGridLayout* row, const QString& text) {
    auto* tip = new QLabel(text, this);
    row->addWidget(tip, 0, 0);
    tip->setWordWrap(true);
    tip->setStyleSheet(QString("color: %1;").arg(themeBlueColor().name()));
    auto policy = tip->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tip->setSizePolicy(policy);
    return tip;
}

void AutoClickVC::viewDidLoad() {
    resetTimerObserver_ = platform::notifications().addObserver(
        "resetTimer", [this](const platform::Notification& notification) {
            methodOfReceivedNotificationResetTimerWithNotification(notification);
        });
    const auto pressed = [this](const platform::InputEvent& event) {
        pressedUnderScanningMode(event.location);
    };
    constexpr auto presses =
        platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown;
    globalPressMonitor_ = platform::eventMonitors().addGlobalMonitor(presses, pressed);
    localPressMonitor_ = platform::eventMonitors().addLocalMonitor(presses, pressed);
    sharedCommonFunctions().autoClickCompletionHandler =
        [self = QPointer(this)](const QString& phrase) {
            if (self) self->handleVoiceCommand(phrase);
        };
    startClickTimer();
    resetButtonStyle();
}

void AutoClickVC::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A desktop that unmaps the bar (another workspace) has not closed it.
    if (!event->spontaneous()) viewDidDisappear();
}

void AutoClickVC::viewDidDisappear() {
    dwellTimers().stopDwellClick();
    // A drag of this bar must not stay pressed once the bar is gone.
    dwellTimers().stopOwnedBy(this);
    isAppDismiss = true;
}

void AutoClickVC::resetButtonStyle() {
    for (auto* button : {playBtn.data(), dragBtn.data(), rightBtn.data(), doubleBtn.data()})
        tintBarButton(button, false);
    for (auto* tip :
         {playToolTip.data(), dragToolTip.data(), rightToolTip.data(), doubleToolTip.data()})
        if (tip) tip->hide();
}

// Timers.

void AutoClickVC::startDwellTimer(Check check) {
    dwellTimers().startDwellClick(platform::seconds(dwellTime()), this,
                                  [self = QPointer(this), check] {
                                      if (self) (self.data()->*check)();
                                  });
}

void AutoClickVC::startClickTimer() {
    dwellTimers().stopAll();
    startDwellTimer(&AutoClickVC::clickEvent);
    clickEvent();
}

void AutoClickVC::scheduleDwellTimer(Check check) {
    dwellTimers().stopDwellClick();
    startDwellTimer(check);
    (this->*check)();
}

void AutoClickVC::startDoubleClickTimer() {
    scheduleDwellTimer(&AutoClickVC::doubleClickEvent);
}

void AutoClickVC::startRightClickTimer() {
    scheduleDwellTimer(&AutoClickVC::rightClickEvent);
}

void AutoClickVC::startDragClickTimer() {
    scheduleDwellTimer(&AutoClickVC::dragClickEvent);
}

void AutoClickVC::startDragFollowTimer() {
    dwellTimers().startDragFollow(this, [self = QPointer(this)] {
        if (self) self->dragClickEventto();
    });
    dragClickEventto();
}

// Caught real clicks stay caught: the overlay lets only these events through.
void AutoClickVC::postPassingThrough(const std::function<void(platform::EventPoster&)>& post) {
    restClickedScanning_ = false;
    completionHandler(true);
    post(platform::eventPoster());
    completionHandler(false);
}

void AutoClickVC::later(double seconds, std::function<void()> step) {
    std::erase_if(delayedSteps_, [](const platform::TimerHandle& h) { return !h.isActive(); });
    delayedSteps_.push_back(
        platform::scheduler().schedule(platform::seconds(seconds), std::move(step)));
}

void AutoClickVC::methodOfReceivedNotificationResetTimerWithNotification(
    const platform::Notification&) {
    dwellTimers().stopAll();
    startDwellTimer(&AutoClickVC::clickEvent);
}

// Checks.

std::optional<AutoClickVC::Reading> AutoClickVC::readPosition() {
    const auto pointer = platform::eventPoster().pointerLocation();
    const auto options = clickOptions();
    if (!pointer || !options) return std::nullopt;
    positionPixel = options->positionPixel;
    const bool rested = restingPlaceKnown_ &&
                        std::abs(oldPosition.x() - pointer->x()) <= positionPixel &&
                        std::abs(oldPosition.y() - pointer->y()) <= positionPixel;
    restingPlaceKnown_ = true;
    // A pointer that moved has left the place the repeat guard protects. Kept over a move, the
    // guard that the click on a type button set would cost the chosen type's first click one
    // more dwell interval.
    if (!rested) positionStop = false;
    return Reading{*pointer, rested};
}

bool AutoClickVC::restHandledApart(const Reading& reading) {
    const bool scanning = xyModeOn || radarModeOn;
    if (!reading.rested) {
        restClickedScanning_.reset();
        restSpent_ = false;
    }
    if (const auto press = std::exchange(scanningPress_, std::nullopt);
        press && std::abs(press->x() - reading.position.x()) <= positionPixel &&
        std::abs(press->y() - reading.position.y()) <= positionPixel)
        restClickedScanning_ = true;
    if (reading.rested && restClickedScanning_ && *restClickedScanning_ != scanning)
        restSpent_ = true;
    if (!scanning && !restSpent_) return false;
    oldPosition = reading.position;
    if (scanning && reading.rested && !restClickedScanning_) {
        restClickedScanning_ = true;
        // The control's action may end this clicker: nothing of it is touched after the action.
        if (!workOwnControlAt(reading.position.toPoint())) restClickedScanning_.reset();
    }
    return true;
}

bool AutoClickVC::workOwnControlAt(const QPoint& point) {
    if (auto* item = platform::StatusItem::at(point)) {
        if (item->action) item->action();
        return true;
    }
    if (!toolbarPopover || !toolbarPopover->isShown() || !toolbarPopover->window()) return false;
    auto* panel = toolbarPopover->window();
    if (!panel->geometry().contains(point)) return false;
    for (auto* widget = panel->childAt(panel->mapFromGlobal(point)); widget;
         widget = widget->parentWidget()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button) continue;
        if (!button->isEnabled()) return false;
        button->click();
        return true;
    }
    return false;
}

void AutoClickVC::pressedUnderScanningMode(const QPointF& location) {
    if (xyModeOn || radarModeOn) scanningPress_ = location;
}

bool AutoClickVC::stopsWhenInactive() {
    if (!on(playBtn) && !isAppDismiss) return false;
    dwellTimers().stopAll();
    return true;
}

void AutoClickVC::updateRepeatGuard() {
    const auto options = clickOptions();
    positionStop =
        options && options->allowRepeatClick.hasValue() && options->allowRepeatClick == 0;
}

void AutoClickVC::clickEvent() {
    // Over the bar the check goes on while paused, so that dwelling on play resumes.
    if ((on(playBtn) || isAppDismiss) && !isButtonHover) {
        dwellTimers().stopAll();
        return;
    }
    const auto reading = readPosition();
    if (!reading || restHandledApart(*reading)) return;
    if (reading->rested && !anyTypeOn()) {
        if (!positionStop) {
            postPassingThrough([&](platform::EventPoster& poster) {
                poster.mouseDown(MouseButton::Left, reading->position, 1);
                poster.mouseUp(MouseButton::Left, reading->position, 1);
            });
        }
        later(0.2, [this] { updateRepeatGuard(); });
    } else {
        positionStop = false;
    }
    oldPosition = reading->position;
}

void AutoClickVC::doubleClickEvent() {
    if (stopsWhenInactive() || isButtonHover) return;
    const auto reading = readPosition();
    if (!reading || restHandledApart(*reading)) return;
    if (reading->rested) {
        if (!positionStop) {
            postPassingThrough([&](platform::EventPoster& poster) {
                for (int clickState : {1, 2}) {
                    poster.mouseDown(MouseButton::Left, reading->position, clickState);
                    poster.mouseUp(MouseButton::Left, reading->position, clickState);
                }
            });
            turnOff(doubleBtn);
            dwellTimers().stopAll();
            positionStop = true;
            if (!isAppDismiss) startClickTimer();
        }
        positionStop = false;
    }
    oldPosition = reading->position;
}

void AutoClickVC::rightClickEvent() {
    if (stopsWhenInactive() || isButtonHover) return;
    const auto reading = readPosition();
    if (!reading || restHandledApart(*reading)) return;
    if (reading->rested) {
        if (!positionStop) {
            postPassingThrough([&](platform::EventPoster& poster) {
                poster.mouseDown(MouseButton::Right, reading->position, 1);
                poster.mouseUp(MouseButton::Right, reading->position, 1);
            });
            turnOff(rightBtn);
            dwellTimers().stopDwellClick();
            positionStop = true;
            if (!isAppDismiss) startClickTimer();
        }
        positionStop = false;
    }
    oldPosition = reading->position;
}

// Two rests make a drag: the first presses where the pointer rests, the pointer moves (which
// clears the guard) and the second rest releases.
void AutoClickVC::dragClickEvent() {
    if (stopsWhenInactive() || isButtonHover) return;
    const auto reading = readPosition();
    if (!reading || restHandledApart(*reading)) return;
    if (isdrag) {
        if (reading->rested && positionStop) {
            positionStop = false;
        } else if (reading->rested) {
            isdrag = false;
            // Once pressed, the button's grab takes the drag to the window it pressed on.
            postPassingThrough([&](platform::EventPoster& poster) {
                poster.mouseDown(MouseButton::Left, reading->position, 1);
                dwellTimers().leftButtonPressed(reading->position);
                poster.mouseDragged(MouseButton::Left, reading->position);
            });
            startDragFollowTimer();
            positionStop = true;
        }
    } else if (reading->rested && !positionStop) {
        // The drop: releases the button here.
        postPassingThrough([](platform::EventPoster&) { dwellTimers().stopDragFollow(); });
        turnOff(dragBtn);
        dwellTimers().stopDwellClick();
        positionStop = true;
        if (!isAppDismiss) startClickTimer();
        positionStop = false;
    }
    oldPosition = reading->position;
}

void AutoClickVC::dragClickEventto() {
    if (on(playBtn) || isAppDismiss) {
        dwellTimers().stopAll();
        return;
    }
    auto& poster = platform::eventPoster();
    if (const auto pointer = poster.pointerLocation())
        poster.mouseDragged(MouseButton::Left, *pointer);
}

// Buttons.

void AutoClickVC::showPlayTip(const QString& tip) {
    playToolTip->setText(localizedStringByLanguageTag(tip));
    playBtn->setAccessibleName(playToolTip->text());
}

bool AutoClickVC::anyTypeOn() const {
    return on(dragBtn) || on(rightBtn) || on(doubleBtn);
}

void AutoClickVC::setButtonImage(QAbstractButton* button, const QString& image) {
    images_[button] = autoClickImage(image);
    button->setIcon(platform::iconForImage(images_[button]));
}

void AutoClickVC::tintBarButton(QAbstractButton* button, bool selected) {
    if (!button || !images_.contains(button)) return;
    const QColor tint = selected ? sharedStanderdMouse().selectedToolbarColor() : themeBlueColor();
    button->setIcon(platform::iconForImage(tintedImage(images_[button], tint)));
}

void AutoClickVC::turnOff(QAbstractButton* button) {
    if (!button) return;
    button->setChecked(false);
    tintBarButton(button, false);
}

void AutoClickVC::PlayBtnClick(QAbstractButton* sender) {
    const std::initializer_list<QAbstractButton*> types{dragBtn, rightBtn, doubleBtn};
    if (on(sender)) {
        setButtonImage(sender, "play");
        tintBarButton(sender, true);
        showPlayTip(resumeTip);
        // In left mode the check goes on, for dwelling on the bar's buttons while paused.
        if (anyTypeOn()) dwellTimers().stopAll();
        for (auto* type : types) {
            type->setEnabled(false);
            turnOff(type);
        }
    } else {
        showPlayTip(pauseTip);
        setButtonImage(sender, "pause");
        tintBarButton(sender, false);
        if (!dwellTimers().dwellClickRunning()) startClickTimer();
        for (auto* type : types) type->setEnabled(true);
    }
}

void AutoClickVC::DragBtnClick(QAbstractButton* sender) {
    if (!on(sender)) {
        startClickTimer();
        return;
    }
    isdrag = true;
    turnOff(rightBtn);
    turnOff(doubleBtn);
    dwellTimers().stopDwellClick();
    if (!isAppDismiss) startDragClickTimer();
}

void AutoClickVC::RightBtnClick(QAbstractButton* sender) {
    if (!on(sender)) {
        startClickTimer();
        return;
    }
    turnOff(dragBtn);
    dwellTimers().stopDragFollow();  // another type ends a held drag with its release
    turnOff(doubleBtn);
    dwellTimers().stopDwellClick();
    if (!isAppDismiss) startRightClickTimer();
}

void AutoClickVC::DoubleBtnClick(QAbstractButton* sender) {
    if (!on(sender)) {
        startClickTimer();
        return;
    }
    turnOff(dragBtn);
    dwellTimers().stopDragFollow();  // another type ends a held drag with its release
    turnOff(rightBtn);
    dwellTimers().stopDwellClick();
    if (!isAppDismiss) startDoubleClickTimer();
}

// Voice.

void AutoClickVC::handleVoiceCommand(const QString& phrase) {
    const bool paused = on(playBtn);
    // Selecting a type by voice stops everything and shows the choice before its action.
    const auto select = [&](QAbstractButton* chosen,
                            void (AutoClickVC::*action)(QAbstractButton*)) {
        if (paused || on(chosen)) return;
        chosen->setChecked(true);
        dwellTimers().stopAll();
        for (auto* button : {dragBtn.data(), rightBtn.data(), doubleBtn.data()})
            tintBarButton(button, button == chosen);
        (this->*action)(chosen);
    };
    if (phrase == "Pause auto click") {
        if (paused) return;
        playBtn->setChecked(true);
        PlayBtnClick(playBtn);
    } else if (phrase == "Resume auto click") {
        if (!paused) return;
        playBtn->setChecked(false);
        PlayBtnClick(playBtn);
    } else if (phrase == "Select left click") {
        if (paused || !anyTypeOn()) return;
        for (auto* type : {rightBtn.data(), dragBtn.data(), doubleBtn.data()}) {
            if (!on(type)) continue;
            turnOff(type);
            if (type == dragBtn) dwellTimers().stopDragFollow();
            break;
        }
        dwellTimers().stopDwellClick();
        positionStop = false;
        startClickTimer();
    } else if (phrase == "Select right click") {
        select(rightBtn, &AutoClickVC::RightBtnClick);
    } else if (phrase == "Select double click") {
        select(doubleBtn, &AutoClickVC::DoubleBtnClick);
    } else if (phrase == "Select drag and drop") {
        select(dragBtn, &AutoClickVC::DragBtnClick);
    }
}

// Hover.

void AutoClickVC::bringApplicationToFront() {
    platform::raiseWindowsByLevel();
}

bool AutoClickVC::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave) {
        const QString name = watched->property("btnName").toString();
        if (!name.isEmpty()) type == QEvent::Enter ? mouseEntered(name) : mouseExited(name);
    }
    return QWidget::eventFilter(watched, event);
}

void AutoClickVC::mouseEntered(const QString& btnName) {
    bringApplicationToFront();
    if (btnName == "playBtn") {
        isButtonHover = true;
        playToolTip->show();
        if (on(playBtn)) {
            showPlayTip(resumeTip);
            // The check stopped when the pointer left, so the place it last read and the guard
            // on it are stale: back on the same spot, they would take the rest here for the one
            // already clicked and never resume.
            restingPlaceKnown_ = false;
            startClickTimer();  // resting here resumes
        } else {
            tintBarButton(playBtn, true);
            showPlayTip(pauseTip);
        }
        return;
    }
    const auto target = typeTargets_.find(btnName);
    if (target == typeTargets_.end()) {
        std::cout << "Unknown bar button " << btnName.toStdString() << "\n";
        return;
    }
    const auto& [button, tip] = target->second;
    if (!on(playBtn)) tintBarButton(button, true);
    tip->show();
    isButtonHover = true;
}

void AutoClickVC::mouseExited(const QString& btnName) {
    if (btnName == "playBtn") {
        if (on(playBtn)) {
            dwellTimers().stopDwellClick();
        } else {
            tintBarButton(playBtn, false);
        }
        playToolTip->hide();
        isButtonHover = false;
        return;
    }
    const auto target = typeTargets_.find(btnName);
    if (target == typeTargets_.end()) {
        std::cout << "Unknown bar button " << btnName.toStdString() << "\n";
        return;
    }
    const auto& [button, tip] = target->second;
    if (!on(button)) tintBarButton(button, false);  // a selected button keeps its highlight
    tip->hide();
    isButtonHover = false;
}
