#pragma once

class QWidget;

namespace results {

// Prints an image of the window exactly as it stands on screen on the default printer,
// without a dialog. When nothing could be printed (no default printer, or the printer
// refused the job) a message box over the window says so and why; the window stays as it
// was.
void printWindowImage(QWidget& window);

} // namespace results
