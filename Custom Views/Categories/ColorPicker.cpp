#include "Custom Views/Categories/ColorPicker.h"

#include <QGridLayout>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "platform/Platform.h"

int colorPickerKind = 0;
int colorPickerDropIndex = 0;

const std::array<ColorPicker::Swatch, 14> ColorPicker::swatchTable{{
    {"blackColor", "black"},
    {"whiteColor", "white"},
    {"lightGrayColor", "lightGray"},
    {"grayColor", "gray"},
    {"darkGrayColor", "darkGray"},
    {"redColor", "red"},
    {"blueColor", "blue"},
    {"clayColor", "clay"},
    {"orangeColor", "orange"},
    {"systemOrangeColor", "systemOrange"},
    {"magentaColor", "magenta"},
    {"purpleColor", "purple"},
    {"greenColor", "green"},
    {"yallowColor", "yallow"},
}};

std::optional<std::string> colorNotificationName(int kind) {
    static const std::array<const char*, 6> names{
        "GeneralToggleButtonColor", "StanderdToggleButtonColor", "HandFreeToggleButtonColor",
        "XYMouseToggleButtonColor", "RadarToggleButtonColor",    "ClickToggleButtonColor",
    };
    if (kind < 0 || kind >= int(names.size())) return std::nullopt;
    return names[kind];
}

void postColorSelection(const QString& name, int index) {
    const auto notification = colorNotificationName(colorPickerKind);
    if (!notification) return;
    platform::notifications().post(
        *notification, nullptr,
        {{"colorSelect", name}, {"colorIndex", index}, {"colorDrop", colorPickerDropIndex}});
}

ColorPicker::ColorPicker() {
    auto* grid = new QGridLayout(this);
    const auto names = colorListItems();
    for (int index = 0; index < int(swatchTable.size()); ++index) {
        auto* swatch = new QToolButton(this);
        swatch->setObjectName(swatchTable[index].outlet);
        swatch->setFixedSize(28, 28);
        swatch->setFocusPolicy(Qt::NoFocus);
        // The fill is the colour the renderers draw for the index.
        swatch->setStyleSheet(QString("background-color: %1; border: 1px solid #8c8c8c;")
                                  .arg(paletteColor(index).name()));
        swatch->setAccessibleName(names[index].text.trimmed());
        connect(swatch, &QToolButton::clicked, this,
                [this, index] { pickColor(index, swatchTable[index].name); });
        grid->addWidget(swatch, index / 7, index % 7);
        swatches[index] = swatch;
    }
}

ColorPicker* ColorPicker::instantiateFromStoryboard() {
    auto* picker = mainStoryboard().instantiate<ColorPicker>("ColorPicker");
    if (!picker) qFatal("Why cant i find ViewController? - Check Main.storyboard");
    return picker;
}

void ColorPicker::pickColor(int index, const QString& name) {
    postColorSelection(name, index);
}
