#pragma once

#include "Screens/hands-free/GridViewController.h"
#include "platform/windows/WindowController.h"

// The lettered grid over the whole main screen, above other windows and letting every click
// through.
class GridWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    GridWindowController();

    GridViewController* contentViewController() const { return contentViewController_; }

    static constexpr int level = 1500;

  private:
    void windowDidLoad();

    GridViewController* contentViewController_;
};
