#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "Screens/DropDownList.h"
#include "tests/fakes/FakePlatform.h"

namespace {

void send(QWidget* widget, QEvent::Type type, QPoint at = {1, 1}) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class DropDownListTest : public fakes::PlatformTest {
  protected:
    DropDownListTest() {
        auto* layout = new QVBoxLayout(&window);
        box = new DropDownList(&window);
        box->addItems({"Red", "Green", "Blue"});
        box->setAccessibleName("Toolbar color");
        other = new QPushButton("Other", &window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
    }
    QWidget* list() const { return box->view()->window(); }
    bool open() const { return list()->isVisible(); }

    QWidget window;
    DropDownList* box = nullptr;
    QPushButton* other = nullptr;
};

// The open list is a window of its own that takes no focus and grabs nothing: Qt's popups
// grab the keyboard from the user's application.
TEST_F(DropDownListTest, TheOpenListTakesNoFocusAndGrabsNothing) {
    box->showPopup();
    ASSERT_TRUE(open());
    EXPECT_NE(list(), &window);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_NE(list()->windowType(), Qt::Popup);
    EXPECT_TRUE(list()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(list()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(box->view()->accessibleName(), "Toolbar color");
}

// With no grab to close it, the box closes its list on a press elsewhere, on the box's own
// press, and with its window; a press inside the list keeps it open.
TEST_F(DropDownListTest, ThePressesAndLeavingsThatCloseTheList) {
    struct Case {
        const char* name;
        bool closes;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a press in another application", true,
         [this] { fake.eventMonitors.emitGlobal({platform::EventType::LeftMouseDown}); }},
        {"a right press in another application", true,
         [this] { fake.eventMonitors.emitGlobal({platform::EventType::RightMouseDown}); }},
        {"a press on another control of the program", true,
         [this] { send(other, QEvent::MouseButtonPress); }},
        {"a press on the box itself", true, [this] { send(box, QEvent::MouseButtonPress); }},
        {"the window hidden", true, [this] { window.hide(); }},
        {"the window closed", true, [this] { window.close(); }},
        {"a press inside the list", false,
         [this] { send(box->view()->viewport(), QEvent::MouseButtonPress); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.show();
        box->showPopup();
        ASSERT_TRUE(open());
        c.act();
        EXPECT_EQ(open(), !c.closes);
        box->hidePopup();
        // Once closed, presses elsewhere are no longer watched.
        EXPECT_TRUE(fake.eventMonitors.globalMonitors.empty());
    }
}

// A click on a row chooses it and closes the list.
TEST_F(DropDownListTest, AClickOnARowChoosesIt) {
    std::vector<int> chosen;
    QObject::connect(box, &QComboBox::activated, [&](int row) { chosen.push_back(row); });
    box->showPopup();
    ASSERT_TRUE(open());
    auto* view = box->view();
    const QPoint row = view->visualRect(view->model()->index(2, 0)).center();
    for (auto type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        send(view->viewport(), type, row);
    EXPECT_FALSE(open());
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(chosen, std::vector<int>{2});
}

}  // namespace
