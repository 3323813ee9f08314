#include "Screens/Radar/IndeterminateAnimation.h"

void IndeterminateAnimation::setAnimate(bool on) {
    if (on == animate_) return;
    animate_ = on;
    if (on) {
        setVisible(true);
        beginAnimating();
    } else {
        if (!displayAfterAnimationEnds()) setVisible(false);
        endAnimating();
    }
}
