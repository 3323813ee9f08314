#pragma once

#include <QObject>

// The application delegate: sets the program up once launching has finished.
class AppDelegate : public QObject {
    Q_OBJECT
  public:
    void applicationDidFinishLaunching();
};
