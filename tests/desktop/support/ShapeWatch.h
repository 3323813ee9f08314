#pragma once

// Xlib's type, declared here so that tests need not include Xlib (whose macros clash with
// gtest's names).
struct _XDisplay;

namespace desktop {

// Hears every change of another client's window's bounding shape on a connection of its own, as
// a compositor does.
class ShapeWatch {
  public:
    explicit ShapeWatch(unsigned long window);
    ~ShapeWatch();
    ShapeWatch(const ShapeWatch&) = delete;
    ShapeWatch& operator=(const ShapeWatch&) = delete;

    // The changes heard since it began to watch.
    int changes();

  private:
    _XDisplay* display_ = nullptr;
    int shapeEvent_ = 0;
    int changes_ = 0;
};

}  // namespace desktop
