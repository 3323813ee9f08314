#include "Custom Views/Categories/ColorPicker.h"

#include <QGridLayout>
#include <QToolButton>

#include "Screens/ColorPalette.h"
#include "Screens/MainStoryboard.h"

ColorPicker::ColorPicker() {
    auto* grid = new QGridLayout(this);
    for (int index = 0; index < 14; ++index) {
        auto* swatch = new QToolButton(this);
        swatch->setFixedSize(28, 28);
        swatch->setStyleSheet(QString("background-color: %1;").arg(paletteColor(index).name()));
        connect(swatch, &QToolButton::clicked, this, [this, index] { emit colorPicked(index); });
        grid->addWidget(swatch, index / 7, index % 7);
    }
}

ColorPicker* ColorPicker::instantiateFromStoryboard() {
    auto* picker = mainStoryboard().instantiate<ColorPicker>("ColorPicker");
    if (!picker) qFatal("Why cant i find ViewController? - Check Main.storyboard");
    return picker;
}
