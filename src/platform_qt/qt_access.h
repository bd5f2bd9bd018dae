// The Qt widgets behind window handles, for tests that drive the backend with Qt events.
#pragma once

#include "platform/windows_api.h"

class QMenuBar;
class QWidget;

QWidget* TopLevelWidgetOf(HWND window);
QWidget* ClientWidgetOf(HWND window);
QWidget* ControlWidgetOf(HWND control);
QMenuBar* MenuBarOf(HWND window);
