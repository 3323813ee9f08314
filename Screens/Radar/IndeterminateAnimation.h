#pragma once

#include "Screens/Radar/BaseView.h"

// A view whose animation is switched on and off by `animate`: on shows the view and begins,
// off hides it (unless it is to stay displayed) and ends. Subclasses say how to begin and end.
class IndeterminateAnimation : public BaseView {
    Q_OBJECT
    Q_PROPERTY(bool displayAfterAnimationEnds READ displayAfterAnimationEnds WRITE
                   setDisplayAfterAnimationEnds)
  public:
    virtual bool displayAfterAnimationEnds() const { return displayAfterAnimationEnds_; }
    virtual void setDisplayAfterAnimationEnds(bool display) {
        displayAfterAnimationEnds_ = display;
    }

    // Not a property: an interface file cannot switch a view on.
    bool animate() const { return animate_; }
    void setAnimate(bool on);

  protected:
    explicit IndeterminateAnimation(QWidget* parent = nullptr) : BaseView(parent) {}
    virtual void beginAnimating() = 0;
    virtual void endAnimating() = 0;

  private:
    bool displayAfterAnimationEnds_ = false;
    bool animate_ = false;
};
