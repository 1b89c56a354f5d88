#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <array>
#include <optional>

// The colour schemes of the program, as plain tables: what each window's fixed colours and
// the palette become in Standard (the designed look), Dark and High contrast. No widgets.
namespace question {

enum class Scheme { Standard = 0, Dark = 1, HighContrast = 2 };
inline constexpr std::array<Scheme, 3> kSchemes{Scheme::Standard, Scheme::Dark,
                                                Scheme::HighContrast};

// Its name in the Display menu: "Standard", "Dark", "High contrast".
QString schemeName(Scheme scheme);
// The scheme a stored number names; none for a number no scheme has.
std::optional<Scheme> schemeFromCode(int code);

// The fixed colours the windows give their controls, by what they mean. Standard holds
// the designed colours; the other schemes hold shades of the same meaning.
enum class Shade {
    FormGround,    // the light grey ground of the answer and score windows
    ReviewGround,  // the grey ground of the review browsers
    BoxGround,     // the white ground of the correct-answer window's text boxes
    Instruction,   // the red instruction above the choices; the candidate's wrong heading
    Clock,         // the dark red clock
    CautionGround, // the clock's ground with ten minutes left
    AlarmGround,   // the clock's ground with five minutes left; the fail verdict's ground
    PassGround,    // the pass verdict's ground
    SheetRed,      // the score sheet's figures and verdict
    RightText,     // a right answer's words
    WrongText,     // a wrong answer's words
    RightGround,   // a right choice's ground
    WrongGround,   // a wrong choice's ground
    KeyGreen,      // the correct-answer window's key heading
    HeadingRed,    // the correct-answer window's question heading
    ReviewAmber,   // the item review list's unanswered rows
    ReviewBlue,    // the item review list's marked rows
    Focus,         // the frame around the control that has the keyboard focus
    Edge,          // the edges of boxes, check boxes and option buttons (not drawn in Standard)
};
inline constexpr int kShadeCount = static_cast<int>(Shade::Edge) + 1;

// A shade in a scheme.
QColor shade(Shade what, Scheme scheme);
// Whether a shade is a ground (drawn behind text) rather than text or a line.
bool isGround(Shade what);

// The application palette of a scheme. Standard is `standard` itself, the palette the
// platform gave the program.
QPalette schemePalette(Scheme scheme, const QPalette& standard);

// What a colour that a control was given becomes in scheme `to`: a colour of any scheme's
// palette at the same role and group becomes the palette colour of `to` there; else a
// shade of any scheme (a ground for a ground role, text for a text role) becomes the same
// shade in `to`; any other colour stays.
QColor translate(const QColor& colour, QPalette::ColorGroup group, QPalette::ColorRole role,
                 Scheme to, const QPalette& standard);
// Every colour a palette was given explicitly, translated so (see translate); the roles it
// inherits are left to inherit.
QPalette translate(const QPalette& given, Scheme to, const QPalette& standard);
// A designed colour (a Standard shade) in scheme `to`, for colours painted rather than
// set in a palette; any other colour stays.
QColor designedIn(const QColor& designed, Scheme to);

// WCAG 2 relative luminance (0 black to 1 white) and contrast ratio (1 to 21).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);

} // namespace question
