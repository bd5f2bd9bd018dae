// Fonts made by CreateFontA and the dialog units of a font. An empty face name leaves the
// choice to the desktop, guided by the family bits (FF_SWISS asks for a sans-serif face).
#include "platform_qt/qt_backend.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace platform {
namespace {

QFont::StyleHint StyleHintOf(DWORD pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_SWISS:
        return QFont::SansSerif;
    case FF_ROMAN:
        return QFont::Serif;
    case FF_MODERN:
        return QFont::Monospace;
    default:
        return QFont::AnyStyle;
    }
}

// A positive height is the whole cell (ascent plus descent): shrink the pixel size until
// the cell fits.
void SetCellHeight(QFont& font, int cellHeight) {
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight) {
            return;
        }
    }
    font.setPixelSize(1);
}

} // namespace

const QFont* FontOf(HFONT font) {
    for (const auto& record : Backend().fonts) {
        if (record.get() == font) {
            return &record->font;
        }
    }
    return nullptr;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int extent = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogBaseUnits{AverageCharWidthFromExtent(extent), metrics.height()};
}

} // namespace platform

HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD, DWORD, DWORD, DWORD, DWORD pitchAndFamily,
                  LPCSTR faceName) {
    if (!platform::PlatformStarted()) {
        return nullptr;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont::StyleHint hint = platform::StyleHintOf(pitchAndFamily);
    if (faceName != nullptr && faceName[0] != '\0') {
        font.setFamilies({QString::fromLatin1(faceName)});
    } else if (hint != QFont::AnyStyle) {
        QFont probe;
        probe.setStyleHint(hint);
        font.setFamilies({probe.defaultFamily()});
    }
    font.setStyleHint(hint);
    font.setFixedPitch((pitchAndFamily & 0x03) == FIXED_PITCH);
    font.setWeight(weight == FW_DONTCARE ? QFont::Normal
                                         : QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic != 0);
    font.setUnderline(underline != 0);
    font.setStrikeOut(strikeOut != 0);
    if (height > 0) {
        platform::SetCellHeight(font, height);
    } else if (height < 0) {
        font.setPixelSize(-height);
    }
    auto record = std::make_unique<platform::FontRecord>();
    record->font = font;
    platform::Backend().fonts.push_back(std::move(record));
    return platform::Backend().fonts.back().get();
}

BOOL DeleteObject(HGDIOBJ object) {
    auto& fonts = platform::Backend().fonts;
    const auto before = fonts.size();
    std::erase_if(fonts, [object](const auto& record) { return record.get() == object; });
    return fonts.size() != before ? TRUE : FALSE;
}
