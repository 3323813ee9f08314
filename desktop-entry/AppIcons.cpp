// Paints the program's icon into a hicolor theme folder: FOLDER/NxN/apps/corvane-accessibility.png
// for each size given.
#include <QDir>
#include <QGuiApplication>

#include <iostream>

#include "Screens/Icons.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: app_icons THEME-FOLDER SIZE...\n";
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString folder = QString("%1x%1/apps").arg(size);
        const QImage icon = iconNamed("StatusBarButtonImage", size);
        if (icon.isNull() || !theme.mkpath(folder) ||
            !icon.save(theme.filePath(folder + "/corvane-accessibility.png"))) {
            std::cerr << "The icon of size " << argv[i] << " cannot be written into " << argv[1]
                      << ".\n";
            return 1;
        }
    }
    return 0;
}
