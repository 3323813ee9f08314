#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Custom Views/Categories/CustomComboBox.h"
#include "Screens/settings/LayerView.h"
#include "Screens/settings/PaneCounter.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/settings/Record.h"

class PopoverHost;

// What a settings pane shows of its record, as tables.
struct PaneDescription {
    struct CheckBox {
        int tag;
        const char* attribute;
    };
    // One colour choice: a drop-down button and a combo box, both tagged with `dropIndex`.
    struct Color {
        int dropIndex;
        const char* indexAttribute;
        const char* nameAttribute;
        // The combo kind of this colour's combo box; the pane's `comboKind` when none.
        std::optional<int> comboKind = std::nullopt;
    };

    const char* entity;
    std::vector<PaneCounter> counters;
    std::vector<CheckBox> checkBoxes;
    // The colour kind of the colour picker (ColorPicker.h) and the combo kind of
    // configureColorComboBox; a pane without colours has none.
    std::optional<int> colorKind;
    int comboKind = 0;
    std::vector<Color> colors;
    // Whether the pane has the "Show more options" toggle and its area.
    bool hasShowMore = true;
    // The custom colour list that the mouse sub-panes make and never show: none, or the drop
    // index of the colour that its choice sets (noColor: a choice sets nothing).
    std::optional<int> customComboDrop = std::nullopt;
    static constexpr int noColor = -1;
};

// A counter's controls: background label, lowering button, text field and raising button,
// tagged as PaneCounter says; a press of either button calls `press` with its tag.
LayerView* makeCounterView(const PaneCounter& counter, QWidget* parent,
                           const std::function<void(int tag)>& press);

// The conventions every settings pane shares. A pane is built once, with its controls tagged
// by kind (PaneControls.h), and shows its record again each time it is shown. Every change is
// written into the current record and saved at once; without a record nothing is written but
// the store is still saved.
class SettingsPane : public QWidget, public customComboDelegate {
    Q_OBJECT
  public:
    SettingsPane(PaneDescription description, QWidget* parent = nullptr);

    // The actions of the panes' controls, by the sender's tag.
    void UpDownAction(int tag);
    void checkBoxAction(int tag);
    void showMoreAction();
    void btnDropDownClicked(int dropIndex);
    void btnDrowpDownColorClicked(int dropIndex);
    void toggleColorNotification(const platform::Notification& notification);
    // A row chosen in the custom colour list.
    void selectedItemWithString(const ColorListItem& item, int selectedIndex) override;

    // The current record: the first of the entity's records; null until the pane is shown.
    const std::shared_ptr<platform::Record>& record() const { return record_; }
    // Fetches the record (creating and saving one when there is none) and shows it.
    void refresh();
    // Shows the extra options collapsed, and writes that into the record when it is shown
    // (without a save of its own).
    void collapseShowMore();

    QPointer<QScrollArea> scrollView;
    // The pane's content, inside `scrollView`.
    QPointer<QWidget> rootView;
    QPointer<QWidget> showMoreView;
    QPointer<PaneButton> btnShowMore;
    // The application delegate, taken when the pane is made; it opens the colour popover.
    PopoverHost* appDelegate;
    // Owned and never put on screen; nothing makes the pane its delegate.
    std::unique_ptr<CustomComboBox> customComboBox;

  protected:
    // A counter: background label, lowering button, text field and raising button, tagged.
    QWidget* makeCounter(const PaneCounter& counter, QWidget* parent);
    QCheckBox* makeCheckBox(int tag, const QString& title, QWidget* parent);
    // A counter or a colour choice with its caption on the left, one row of `form`.
    void addCounterRow(QFormLayout* form, const PaneCounter& counter, const QString& caption);
    void addColorRow(QFormLayout* form, const PaneDescription::Color& color,
                     const QString& caption);
    // A button of a group of choices, tagged with its choice; `markChoice` shows whether it is
    // the chosen one.
    PaneButton* makeChoiceButton(int tag, const QString& title, QWidget* parent);
    static void markChoice(PaneButton* button, bool chosen);
    // A colour choice: the drop-down button and the combo box, named after `caption`.
    QWidget* makeColorControl(const PaneDescription::Color& color, QWidget* parent,
                              const QString& caption);

    // What a pane adds to a counter press or a check box once the record holds the new value
    // and before the save: its notifications.
    virtual void counterStepped(const PaneCounter& counter, bool changed);
    // After any press of a counter's buttons, also at a bound or of a tag of no counter, the
    // record saved.
    virtual void counterPressed();
    virtual void checkBoxToggled(int tag, bool on);
    // After a colour is stored and saved, whether from the popover or the combo box.
    virtual void colorStored(int dropIndex);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyRecord();
    void applyCounter(const PaneCounter& counter, double value);
    void applyShowMore(bool on);
    void selectComboIndex(int dropIndex, int index);
    // Stores a chosen colour into the record, shows it in the combo box, saves.
    void storeColor(const PaneDescription::Color& color, int index, const QString& name);
    const PaneDescription::Color* colorFor(int dropIndex) const;
    void save();
    double workingValue(const PaneCounter& counter) const;

    PaneDescription description_;
    std::shared_ptr<platform::Record> record_;
    std::vector<double> values_;
    bool startCollapsed_ = false;
    platform::ObserverToken colorObserver_;
};
