// The widgets of a main window: the top-level frame (menu bar above, client area below)
// and the client area, which turns the desktop's input into queued messages and paints
// the picture last presented.
#pragma once

#include "platform_qt/qt_backend.h"

#include <QWidget>

namespace platform {

class FrameWidget : public QWidget {
  public:
    explicit FrameWidget(Window* window);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Window* window_;
};

class ClientWidget : public QWidget {
  public:
    ClientWidget(Window* window, QWidget* parent);

  protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Window* window_;
};

} // namespace platform
