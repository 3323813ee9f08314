#pragma once

#include <QColor>
#include <QWidget>

#include <utility>

// A view with three appearance properties, a set-up hook that runs once when the view is made
// and a refresh hook that runs after every change of appearance. Views of this family are made
// with `create`, which runs the set-up hook on the finished object, so the most derived
// override sees every member of its class initialised.
class BaseView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
  public:
    template <typename View, typename... Arguments>
    static View* create(Arguments&&... arguments) {
        auto* view = new View(std::forward<Arguments>(arguments)...);
        view->setUpLayers();
        return view;
    }

    QColor background() const { return background_; }
    // Every write refreshes the appearance, also one that keeps the value.
    void setBackground(const QColor& color);
    QColor foreground() const { return foreground_; }
    void setForeground(const QColor& color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    virtual void setUpLayers();
    virtual void refreshAppearance() {}

  protected:
    explicit BaseView(QWidget* parent = nullptr) : QWidget(parent) {}

  private:
    QColor background_ = QColor::fromRgbF(0.344921875f, 0.4078125f, 0.462890625f);
    QColor foreground_ = QColor::fromRgbF(0.258984375f, 0.678515625f, 0.415625f);
    double cornerRadius_ = 5;
};
