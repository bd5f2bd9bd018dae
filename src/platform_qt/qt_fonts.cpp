// The toolkit's font for what CreateFontA asked for. An empty face name leaves the choice to
// the desktop, guided by the family bits (FF_SWISS asks for a sans-serif face).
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

QFont RealisedFont(const FontRecord& record) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont::StyleHint hint = StyleHintOf(record.pitchAndFamily);
    if (!record.faceName.empty()) {
        font.setFamilies({QString::fromLatin1(record.faceName.c_str())});
    } else if (hint != QFont::AnyStyle) {
        QFont probe;
        probe.setStyleHint(hint);
        font.setFamilies({probe.defaultFamily()});
    }
    font.setStyleHint(hint);
    font.setFixedPitch((record.pitchAndFamily & 0x03) == FIXED_PITCH);
    font.setWeight(record.weight == FW_DONTCARE
                       ? QFont::Normal
                       : QFont::Weight(std::clamp(record.weight, 1, 1000)));
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    if (record.height > 0) {
        SetCellHeight(font, record.height);
    } else if (record.height < 0) {
        font.setPixelSize(-record.height);
    }
    return font;
}

} // namespace platform
