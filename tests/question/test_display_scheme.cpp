// The colour schemes as tables: the contrast every text reaches against the grounds it is
// shown on, computed from the schemes' palettes and shades, the focus frame against every
// ground, and the translation of a colour from one scheme to another.
#include "question/DisplayScheme.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <variant>

namespace {

using question::contrastRatio;
using question::Scheme;
using question::Shade;

// A colour the windows show: a role of the application palette or a fixed shade.
using Colour = std::variant<QPalette::ColorRole, Shade>;

// Resolves one table colour in a scheme: a palette role is read from the scheme's palette, which
// is built afresh from the application palette on each call, and a fixed shade is read with
// shade() for that scheme.
QColor colourIn(const Colour& colour, Scheme scheme) {
    if (const auto* role = std::get_if<QPalette::ColorRole>(&colour))
        return question::schemePalette(scheme, QApplication::palette()).color(*role);
    return question::shade(std::get<Shade>(colour), scheme);
}

// Every text the windows draw, on every ground it is drawn on.
struct Shown {
    // Names the row in failure messages.
    const char* what;
    Colour text;
    Colour ground;
};

// Rows mix palette roles and fixed shades on either side, because the windows paint fixed shades
// over palette grounds and palette text over painted grounds. Adding a new text or ground the
// windows draw means adding a row here, or it goes unchecked.
const Shown kShown[] = {
    {"window text", QPalette::WindowText, QPalette::Window},
    {"box text", QPalette::Text, QPalette::Base},
    {"box text on alternate rows", QPalette::Text, QPalette::AlternateBase},
    {"button text", QPalette::ButtonText, QPalette::Button},
    {"selected text", QPalette::HighlightedText, QPalette::Highlight},
    {"tool tip", QPalette::ToolTipText, QPalette::ToolTipBase},
    {"placeholder", QPalette::PlaceholderText, QPalette::Base},
    {"link", QPalette::Link, QPalette::Base},
    {"text on the answer window's ground", QPalette::WindowText, Shade::FormGround},
    {"text on the review's ground", QPalette::WindowText, Shade::ReviewGround},
    {"text in the correct-answer boxes", QPalette::Text, Shade::BoxGround},
    {"instruction", Shade::Instruction, QPalette::Window},
    {"instruction on the answer window", Shade::Instruction, Shade::FormGround},
    {"clock", Shade::Clock, QPalette::Window},
    {"clock in the review", Shade::Clock, Shade::ReviewGround},
    {"clock, ten minutes left", Shade::Clock, Shade::CautionGround},
    {"clock, five minutes left", Shade::Clock, Shade::AlarmGround},
    {"score figures", Shade::SheetRed, Shade::FormGround},
    {"verdict, passed", Shade::SheetRed, Shade::PassGround},
    {"verdict, failed", Shade::SheetRed, Shade::AlarmGround},
    {"right answer", Shade::RightText, QPalette::Window},
    {"wrong answer", Shade::WrongText, QPalette::Window},
    {"right answer on the review", Shade::RightText, Shade::ReviewGround},
    {"wrong answer on the review", Shade::WrongText, Shade::ReviewGround},
    {"right answer on the answer window", Shade::RightText, Shade::FormGround},
    {"wrong answer on the answer window", Shade::WrongText, Shade::FormGround},
    {"right choice's text", QPalette::Text, Shade::RightGround},
    {"wrong choice's text", QPalette::Text, Shade::WrongGround},
    {"key heading", Shade::KeyGreen, Shade::FormGround},
    {"question heading", Shade::HeadingRed, Shade::FormGround},
    {"candidate's heading", Shade::Instruction, Shade::FormGround},
    {"unanswered row", Shade::ReviewAmber, QPalette::Base},
    {"unanswered row, alternate", Shade::ReviewAmber, QPalette::AlternateBase},
    {"marked row", Shade::ReviewBlue, QPalette::Base},
    {"marked row, alternate", Shade::ReviewBlue, QPalette::AlternateBase},
};

// The least contrast ratio a scheme must reach, one figure for text and one for lines.
struct Demand {
    Scheme scheme;
    double text;  // text against its ground
    double focus; // the focus frame against any ground
};

// Each parameter runs both tests below for one scheme.
class SchemeContrast : public ::testing::TestWithParam<Demand> {};

TEST_P(SchemeContrast, EveryTextReachesItsRatioOnEveryGround) {
    const Demand demand = GetParam();
    // Every row is checked, and a failure does not stop the loop, so one run reports every pair
    // that falls short.
    for (const Shown& shown : kShown) {
        const QColor text = colourIn(shown.text, demand.scheme);
        const QColor ground = colourIn(shown.ground, demand.scheme);
        // The message gives the row's name and both colours in hex, so a failure names the shade
        // to adjust.
        EXPECT_GE(contrastRatio(text, ground), demand.text)
            << shown.what << ": " << text.name().toStdString() << " on "
            << ground.name().toStdString();
    }
}

// The focus frame, and the edges of boxes, check boxes and option buttons, as WCAG asks of
// what is not text: 3:1 against what lies beside them.
TEST_P(SchemeContrast, TheFocusFrameAndTheEdgesStandOutFromEveryGround) {
    const Demand demand = GetParam();
    // The edge shade is held to the same demand as the focus frame, against the same grounds.
    for (const Shade line : {Shade::Focus, Shade::Edge}) {
        const QColor focus = question::shade(line, demand.scheme);
        // These are the grounds a framed or edged control can sit on, whether palette roles or
        // painted shades. A new ground shade needs adding here as well as to the table.
        const Colour grounds[] = {QPalette::Window,   QPalette::Base,      QPalette::Button,
                                  Shade::FormGround,  Shade::ReviewGround, Shade::BoxGround,
                                  Shade::PassGround,  Shade::AlarmGround,  Shade::CautionGround,
                                  Shade::RightGround, Shade::WrongGround};
        for (const Colour& ground : grounds) {
            const QColor shownGround = colourIn(ground, demand.scheme);
            // The failure message shows the line's shade as its enum number, not a name.
            EXPECT_GE(contrastRatio(focus, shownGround), demand.focus)
                << static_cast<int>(line) << " on " << shownGround.name().toStdString();
        }
    }
}

// Dark asks 4.5:1 of text and HighContrast asks 7:1, while both ask 3:1 of lines. Standard is not
// run here, because the test below holds it to its designed colours.
INSTANTIATE_TEST_SUITE_P(Schemes, SchemeContrast,
                         ::testing::Values(Demand{Scheme::Dark, 4.5, 3.0},
                                           Demand{Scheme::HighContrast, 7.0, 3.0}));

// These checks follow the WCAG formula, (lighter + 0.05) / (darker + 0.05). White has luminance 1
// and pure red 0.2126, so red on white gives 1.05 / 0.2626 ≈ 4.00. A mid grey of 0x80 linearises
// to about 0.2159.
TEST(ContrastRatio, MatchesTheKnownValues) {
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::white), 1.0);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xff, 0x00, 0x00), Qt::white), 4.00, 0.01);
    EXPECT_NEAR(question::relativeLuminance(QColor(0x80, 0x80, 0x80)), 0.2159, 0.0001);
}

// The Standard scheme returns the designed colours unchanged, and its palette equals the
// application palette itself.
TEST(SchemeShades, StandardKeepsTheDesignedColours) {
    EXPECT_EQ(question::shade(Shade::Instruction, Scheme::Standard), QColor(Qt::red));
    EXPECT_EQ(question::shade(Shade::Clock, Scheme::Standard), QColor(128, 0, 0));
    EXPECT_EQ(question::shade(Shade::PassGround, Scheme::Standard), QColor(128, 255, 128));
    EXPECT_EQ(question::shade(Shade::AlarmGround, Scheme::Standard), QColor(255, 192, 192));
    EXPECT_EQ(question::shade(Shade::FormGround, Scheme::Standard), QColor(224, 224, 224));
    const QPalette standard = QApplication::palette();
    EXPECT_EQ(question::schemePalette(Scheme::Standard, standard), standard);
}

// The colours keep their meaning: the clock stays a red, the pass ground a green.
TEST(SchemeShades, KeepTheirHue) {
    // Only Dark and HighContrast are checked, since Standard's colours are fixed by the test
    // above.
    for (const Scheme scheme : {Scheme::Dark, Scheme::HighContrast}) {
        // A reddish shade must have more red than both green and blue, so it cannot drift to
        // orange, magenta or grey.
        for (const Shade reddish : {Shade::Instruction, Shade::Clock, Shade::AlarmGround,
                                    Shade::SheetRed, Shade::WrongText, Shade::WrongGround}) {
            const QColor colour = question::shade(reddish, scheme);
            EXPECT_GT(colour.red(), colour.green()) << colour.name().toStdString();
            EXPECT_GT(colour.red(), colour.blue()) << colour.name().toStdString();
        }
        // A greenish shade only has to have more green than red, which leaves room for the teal
        // tints a dark scheme may use.
        for (const Shade greenish :
             {Shade::PassGround, Shade::RightText, Shade::RightGround, Shade::KeyGreen}) {
            const QColor colour = question::shade(greenish, scheme);
            EXPECT_GT(colour.green(), colour.red()) << colour.name().toStdString();
        }
    }
}

// Every shade, given to a control in any scheme, shows as the same shade in any other,
// whether it was set in a palette or is painted.
TEST(SchemeTranslation, EveryShadeFindsItsCounterpartInEveryScheme) {
    const QPalette standard = QApplication::palette();
    // The loop walks every shade by casting each index below kShadeCount to Shade.
    for (int s = 0; s < question::kShadeCount; ++s) {
        const auto what = static_cast<Shade>(s);
        // Ground shades are translated as the Window role and all others as WindowText, so the
        // role passed matches how each shade would be set on a control.
        const QPalette::ColorRole role =
            question::isGround(what) ? QPalette::Window : QPalette::WindowText;
        // Each pair of schemes is checked, the same scheme included, so translating a shade into
        // its own scheme must leave it unchanged.
        for (const Scheme from : question::kSchemes) {
            for (const Scheme to : question::kSchemes) {
                EXPECT_EQ(question::translate(question::shade(what, from), QPalette::Active, role,
                                              to, standard),
                          question::shade(what, to))
                    << s << " from " << static_cast<int>(from) << " to " << static_cast<int>(to);
            }
            // designedIn maps a Standard shade to its counterpart in the given scheme.
            EXPECT_EQ(question::designedIn(question::shade(what, Scheme::Standard), from),
                      question::shade(what, from));
        }
    }
}

// A palette colour is recognised by its role. The loop goes Standard to Dark, Dark to HighContrast
// and HighContrast back to Standard, so each scheme is translated from at least once.
TEST(SchemeTranslation, PaletteColoursFollowTheirRoleAndOthersStay) {
    const QPalette standard = QApplication::palette();
    const QPalette dark = question::schemePalette(Scheme::Dark, standard);
    const QPalette contrast = question::schemePalette(Scheme::HighContrast, standard);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                           QPalette::Text, QPalette::Button}) {
        EXPECT_EQ(question::translate(standard.color(role), QPalette::Active, role, Scheme::Dark,
                                      standard),
                  dark.color(role));
        EXPECT_EQ(question::translate(dark.color(role), QPalette::Active, role,
                                      Scheme::HighContrast, standard),
                  contrast.color(role));
        EXPECT_EQ(question::translate(contrast.color(role), QPalette::Active, role,
                                      Scheme::Standard, standard),
                  standard.color(role));
    }
    // A colour that matches neither a palette role nor a shade passes through translate unchanged.
    const QColor own(58, 110, 165);
    EXPECT_EQ(question::translate(own, QPalette::Active, QPalette::Window, Scheme::Dark, standard),
              own);

    // A palette given one colour keeps the rest to inherit.
    QPalette given;
    // Clearing the resolve mask leaves no role counting as set, so the following setColor marks
    // only WindowText.
    given.setResolveMask(0);
    // Red is the Standard Instruction shade, so the translated palette should carry Dark's
    // Instruction shade.
    given.setColor(QPalette::WindowText, Qt::red);
    const QPalette shown = question::translate(given, Scheme::Dark, standard);
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::WindowText),
              question::shade(Shade::Instruction, Scheme::Dark));
    // Window was never set, so after translation it stays unset and the widget still inherits it.
    EXPECT_FALSE(shown.isBrushSet(QPalette::Active, QPalette::Window));
}

} // namespace
