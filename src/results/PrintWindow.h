#pragma once

class QWidget;

namespace results {

// Prints an image of the window exactly as it stands on screen on the default printer,
// without a dialog. Without a printer, or when printing fails, nothing more happens.
void printWindowImage(QWidget& window);

} // namespace results
