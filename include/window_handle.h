#pragma once

class QWidget;

/// A window that one module names to another, mostly as the owner of a dialog. Null stands for the active window.
using WindowHandle = QWidget*;
