// Menu bars built from menu tables, and icons from icon tables. A chosen menu item is handed
// to DeliverMenuCommand with its id. The menu bar never takes the keyboard on a lone Alt: the style
// it draws with says so, so Alt pressed and released leaves every key to the program.
#include "platform_qt/qt_backend.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>

namespace platform {
namespace {

class MenuBarStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* SharedMenuBarStyle() {
    static QPointer<MenuBarStyle> style;
    if (style == nullptr) {
        style = new MenuBarStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

QImage ImageOf(const IconImageResource& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height)) {
        return QImage();
    }
    QImage built(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(built.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            row[x] = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
        }
    }
    return built;
}

} // namespace

void BuildMenuBar(ToolkitWindow& window, const MenuResource& menu) {
    auto* bar = new QMenuBar(window.widget);
    bar->setNativeMenuBar(false);
    bar->setStyle(SharedMenuBarStyle());
    TagWidget(bar, window.window);
    HWND handle = window.window;
    for (const MenuPopupResource& popup : menu.popups) {
        QMenu* popupMenu = bar->addMenu(QString::fromUtf8(popup.text != nullptr ? popup.text : ""));
        for (const MenuItemResource& item : popup.items) {
            if (item.text == nullptr) {
                popupMenu->addSeparator();
                continue;
            }
            // A tab in the text sets off the shortcut's text, as menus show it.
            QAction* action = popupMenu->addAction(QString::fromUtf8(item.text));
            action->setEnabled(!item.grayed);
            const WORD id = WORD(item.id);
            action->setData(QVariant(uint(id))); // found again by its id
            QObject::connect(action, &QAction::triggered, bar,
                             [handle, id] { DeliverMenuCommand(handle, id); });
        }
    }
    window.menuBar = bar;
    bar->show();
}

QIcon IconFromResource(const IconResource& icon) {
    QIcon built;
    for (const IconImageResource& image : icon.images) {
        const QImage converted = ImageOf(image);
        if (!converted.isNull()) {
            built.addPixmap(QPixmap::fromImage(converted));
        }
    }
    return built;
}

// The first of the largest images: the one a static icon control shows.
QImage LargestIconImage(const IconResource& icon) {
    const IconImageResource* best = nullptr;
    for (const IconImageResource& image : icon.images) {
        if (best == nullptr || image.width * image.height > best->width * best->height) {
            best = &image;
        }
    }
    return best != nullptr ? ImageOf(*best) : QImage();
}

} // namespace platform
