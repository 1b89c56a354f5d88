/*
 * Holds the colour tables behind the three schemes and the lookups over them: one table of shades
 * with a colour per scheme, fixed palettes for Dark and High contrast, and functions that carry a
 * colour from one scheme to another. A colour is translated by trying the palettes first, then the
 * shade rows of the same kind (ground or text), and is otherwise left as it is. The shade table is
 * indexed by a Shade's value and each row's colours by a Scheme's value, so both enums' order must
 * match the tables'. The WCAG luminance and contrast helpers sit alongside them.
 */
#include "question/DisplayScheme.h"

#include <cmath>

namespace question {
namespace {

// One shade across the schemes; the ground flag limits translate to rows of the same kind as the
// palette role it is given.
struct ShadeRow {
    Shade what;
    bool ground;
    std::array<QColor, 3> colours; // Standard, Dark, High contrast
};

// Unpacks a 0xRRGGBB literal, e.g. 0x292a2d gives red 41, green 42, blue 45; bits above the lowest
// 24 are dropped.
QColor rgb(unsigned value) {
    return QColor::fromRgb(static_cast<int>((value >> 16) & 0xff),
                           static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff));
}

// The designed colours first. The shades of Dark and High contrast differ from one another
// within a kind (ground or text), so that a colour tells its meaning in any scheme; the
// near-blacks of High contrast differ by a step the eye does not see.
const std::array<ShadeRow, kShadeCount>& shadeRows() {
    // Built once on first use; rows must follow the Shade enum's order because shade() and
    // isGround() index this array by the enum's value.
    static const std::array<ShadeRow, kShadeCount> rows{{
        {Shade::FormGround, true, {rgb(0xe0e0e0), rgb(0x292a2d), rgb(0x010101)}},
        {Shade::ReviewGround, true, {rgb(0xc0c0c0), rgb(0x252629), rgb(0x020202)}},
        {Shade::BoxGround, true, {rgb(0xffffff), rgb(0x18191b), rgb(0x030303)}},
        {Shade::Instruction, false, {rgb(0xff0000), rgb(0xff7b72), rgb(0xff8080)}},
        {Shade::Clock, false, {rgb(0x800000), rgb(0xffa198), rgb(0xffc0c0)}},
        {Shade::CautionGround, true, {rgb(0xffe696), rgb(0x4d3b00), rgb(0x3d3000)}},
        {Shade::AlarmGround, true, {rgb(0xffc0c0), rgb(0x5c1f1f), rgb(0x400000)}},
        {Shade::PassGround, true, {rgb(0x80ff80), rgb(0x1e4620), rgb(0x003300)}},
        {Shade::SheetRed, false, {rgb(0xc00000), rgb(0xff938a), rgb(0xffa0a0)}},
        {Shade::RightText, false, {rgb(0x006e00), rgb(0x7ee787), rgb(0x80ff80)}},
        {Shade::WrongText, false, {rgb(0xaa0000), rgb(0xff8e8e), rgb(0xff9090)}},
        {Shade::RightGround, true, {rgb(0xe1f5e1), rgb(0x1c3a22), rgb(0x002800)}},
        {Shade::WrongGround, true, {rgb(0xfae1e1), rgb(0x47201f), rgb(0x380000)}},
        {Shade::KeyGreen, false, {rgb(0x008000), rgb(0x6fdd8b), rgb(0x60ff60)}},
        {Shade::HeadingRed, false, {rgb(0x400000), rgb(0xffb3ad), rgb(0xffc8c8)}},
        {Shade::ReviewAmber, false, {rgb(0xa03c00), rgb(0xffab70), rgb(0xffc080)}},
        {Shade::ReviewBlue, false, {rgb(0x0046a0), rgb(0x79c0ff), rgb(0xa0d8ff)}},
        {Shade::Focus, false, {rgb(0x308cc6), rgb(0xfdd663), rgb(0xffff00)}},
        {Shade::Edge, false, {rgb(0x8a8a8a), rgb(0x9ba1a7), rgb(0xf0f0f0)}},
    }};
    return rows;
}

// Relies on Scheme's values 0, 1 and 2 matching the order Standard, Dark, High contrast of each
// row's colours.
std::size_t column(Scheme scheme) {
    return static_cast<std::size_t>(scheme);
}

// The roles painted behind text or as fills; translate matches these only against ground shades
// and every other role only against text shades.
bool isGroundRole(QPalette::ColorRole role) {
    switch (role) {
    case QPalette::Window:
    case QPalette::Base:
    case QPalette::AlternateBase:
    case QPalette::Button:
    case QPalette::Highlight:
    case QPalette::ToolTipBase:
    case QPalette::Light:
    case QPalette::Midlight:
    case QPalette::Mid:
    case QPalette::Dark:
    case QPalette::Shadow:
        return true;
    default:
        return false;
    }
}

struct RoleColours {
    QPalette::ColorRole role;
    QColor normal;
    QColor disabled;
};

// Roles not listed keep a default QPalette's colours. Active and Inactive share the first colour;
// Disabled takes the second when it is valid, else the first, e.g. Dark's Window gives {} so its
// disabled ground stays 0x202124.
QPalette paletteOf(const std::initializer_list<RoleColours>& roles) {
    QPalette palette;
    for (const RoleColours& each : roles) {
        palette.setColor(QPalette::Active, each.role, each.normal);
        palette.setColor(QPalette::Inactive, each.role, each.normal);
        palette.setColor(QPalette::Disabled, each.role,
                         each.disabled.isValid() ? each.disabled : each.normal);
    }
    return palette;
}

// Built once; every call returns the same palette.
const QPalette& darkPalette() {
    static const QPalette palette = paletteOf({
        {QPalette::Window, rgb(0x202124), {}},
        {QPalette::WindowText, rgb(0xe8eaed), rgb(0x80868b)},
        {QPalette::Base, rgb(0x17181a), rgb(0x202124)},
        {QPalette::AlternateBase, rgb(0x26282b), {}},
        {QPalette::Text, rgb(0xf1f3f4), rgb(0x80868b)},
        {QPalette::Button, rgb(0x303134), {}},
        {QPalette::ButtonText, rgb(0xf1f3f4), rgb(0x80868b)},
        {QPalette::BrightText, rgb(0xffffff), {}},
        {QPalette::Highlight, rgb(0x8ab4f8), rgb(0x3c4043)},
        {QPalette::HighlightedText, rgb(0x17181a), rgb(0x9aa0a6)},
        {QPalette::ToolTipBase, rgb(0x303134), {}},
        {QPalette::ToolTipText, rgb(0xf1f3f4), {}},
        {QPalette::PlaceholderText, rgb(0x9aa0a6), {}},
        {QPalette::Link, rgb(0x8ab4f8), {}},
        {QPalette::LinkVisited, rgb(0xc58af9), {}},
        {QPalette::Light, rgb(0x5f6368), {}},
        {QPalette::Midlight, rgb(0x3c4043), {}},
        {QPalette::Mid, rgb(0x2a2b2e), {}},
        {QPalette::Dark, rgb(0x101113), {}},
        {QPalette::Shadow, rgb(0x000000), {}},
    });
    return palette;
}

const QPalette& highContrastPalette() {
    static const QPalette palette = paletteOf({
        {QPalette::Window, rgb(0x000000), {}},
        {QPalette::WindowText, rgb(0xffffff), rgb(0xa0a0a0)},
        {QPalette::Base, rgb(0x000000), {}},
        {QPalette::AlternateBase, rgb(0x1a1a1a), {}},
        {QPalette::Text, rgb(0xffffff), rgb(0xa0a0a0)},
        {QPalette::Button, rgb(0x000000), {}},
        {QPalette::ButtonText, rgb(0xffffff), rgb(0xa0a0a0)},
        {QPalette::BrightText, rgb(0xffffff), {}},
        {QPalette::Highlight, rgb(0xffff00), rgb(0x404040)},
        {QPalette::HighlightedText, rgb(0x000000), rgb(0xffffff)},
        {QPalette::ToolTipBase, rgb(0x000000), {}},
        {QPalette::ToolTipText, rgb(0xffffff), {}},
        {QPalette::PlaceholderText, rgb(0xd0d0d0), {}},
        {QPalette::Link, rgb(0x80e0ff), {}},
        {QPalette::LinkVisited, rgb(0xffa0ff), {}},
        {QPalette::Light, rgb(0xffffff), {}},
        {QPalette::Midlight, rgb(0xc0c0c0), {}},
        {QPalette::Mid, rgb(0x808080), {}},
        {QPalette::Dark, rgb(0xc0c0c0), {}},
        {QPalette::Shadow, rgb(0xffffff), {}},
    });
    return palette;
}

// Linearises one sRGB channel: 255 gives 1.0, while 10 gives 0.0392, under the 0.04045 knee, so
// 0.0392 / 12.92 ≈ 0.00304.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// Standard, and any value outside the three, fall through to "Standard".
QString schemeName(Scheme scheme) {
    switch (scheme) {
    case Scheme::Standard:
        break;
    case Scheme::Dark:
        return QStringLiteral("Dark");
    case Scheme::HighContrast:
        return QStringLiteral("High contrast");
    }
    return QStringLiteral("Standard");
}

// A linear search of kSchemes, so a code such as 3 or -1 yields no scheme.
std::optional<Scheme> schemeFromCode(int code) {
    for (const Scheme scheme : kSchemes) {
        if (static_cast<int>(scheme) == code)
            return scheme;
    }
    return std::nullopt;
}

QColor shade(Shade what, Scheme scheme) {
    return shadeRows()[static_cast<std::size_t>(what)].colours[column(scheme)];
}

bool isGround(Shade what) {
    return shadeRows()[static_cast<std::size_t>(what)].ground;
}

// Dark and High contrast ignore `standard`; only Standard hands it back.
QPalette schemePalette(Scheme scheme, const QPalette& standard) {
    switch (scheme) {
    case Scheme::Standard:
        break;
    case Scheme::Dark:
        return darkPalette();
    case Scheme::HighContrast:
        return highContrastPalette();
    }
    return standard;
}

QColor translate(const QColor& colour, QPalette::ColorGroup group, QPalette::ColorRole role,
                 Scheme to, const QPalette& standard) {
    // Compared through rgb(), so alpha plays no part.
    const QRgb given = colour.rgb();
    // The palette first: a box given the platform's white keeps following the palette.
    for (const Scheme from : kSchemes) {
        if (schemePalette(from, standard).color(group, role).rgb() == given)
            return schemePalette(to, standard).color(group, role);
    }
    // The kind keeps shades apart that share a value across rows: 0x80ff80 is PassGround in
    // Standard and RightText in High contrast, so on a ground role it stays PassGround and becomes
    // 0x003300 in High contrast rather than RightText's 0x80ff80. Similarly Dark's FormGround
    // 0x292a2d on a Window role matches no palette and becomes 0x010101 in High contrast.
    const bool ground = isGroundRole(role);
    for (const ShadeRow& row : shadeRows()) {
        if (row.ground != ground)
            continue;
        for (const QColor& each : row.colours) {
            if (each.rgb() == given)
                return row.colours[column(to)];
        }
    }
    return colour;
}

QPalette translate(const QPalette& given, Scheme to, const QPalette& standard) {
    QPalette result = given;
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = static_cast<QPalette::ColorRole>(r);
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // Only explicitly set brushes are touched, so inherited roles keep inheriting;
            // setColor runs only on a change, which leaves an already translated palette equal to
            // the one given.
            if (!given.isBrushSet(group, role))
                continue;
            const QColor was = given.color(group, role);
            const QColor now = translate(was, group, role, to, standard);
            if (now != was)
                result.setColor(group, role, now);
        }
    }
    return result;
}

// Only the Standard column is searched, so a colour from Dark or High contrast comes back
// unchanged.
QColor designedIn(const QColor& designed, Scheme to) {
    for (const ShadeRow& row : shadeRows()) {
        if (row.colours[column(Scheme::Standard)].rgb() == designed.rgb())
            return row.colours[column(to)];
    }
    return designed;
}

double relativeLuminance(const QColor& colour) {
    // Converts first, so a colour held in another spec (HSV, for instance) is measured by its RGB.
    const QColor rgbColour = colour.toRgb();
    return 0.2126 * channel(rgbColour.red()) + 0.7152 * channel(rgbColour.green()) +
           0.0722 * channel(rgbColour.blue());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Order-free, since the larger luminance always goes on top; white on black gives (1 + 0.05) /
    // (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace question
