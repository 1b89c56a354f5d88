/*
 * Grabs the window's picture and sends it to the desktop's printImage. When the result says
 * nothing printed, nothingPrinted turns the outcome, the printer name and any detail into one
 * warning shown over the window. A successful print shows nothing.
 */
#include "results/PrintWindow.h"

#include "platform/Desktop.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace results {
namespace {

using PrintResult = platform::Desktop::PrintResult;

// The candidate must not walk to the printer for a page that is not coming.
QString nothingPrinted(const PrintResult& result) {
    // A missing default printer gets its own advice, since there is no printer to name and no
    // refusal to report.
    if (result.outcome == PrintResult::Outcome::NoDefaultPrinter) {
        return QStringLiteral("Nothing was printed: this computer has no default printer. "
                              "Set up a printer as the default printer and print again.");
    }
    // An empty printer name falls back to a generic phrase, so the sentence still reads well: "the
    // printer refused the job" rather than naming a blank printer.
    const QString printer = result.printer.isEmpty()
                                ? QStringLiteral("the printer")
                                : QStringLiteral("the printer \"%1\"").arg(result.printer);
    QString text = QStringLiteral("Nothing was printed: %1 refused the job.").arg(printer);
    // The print system's own words are added only when it gave some.
    if (!result.detail.isEmpty())
        text += QStringLiteral("\n\nThe print system reported: %1").arg(result.detail);
    return text;
}

} // namespace

void printWindowImage(QWidget& window) {
    const PrintResult result = platform::desktop().printImage(window.grab().toImage());
    // Only a failed print brings up a box; after a successful one the window stays as it was.
    if (!result.printed()) {
        platform::msgBox(&window, nothingPrinted(result), platform::Desktop::Buttons::Ok,
                         platform::Desktop::Icon::Warning);
    }
}

} // namespace results
