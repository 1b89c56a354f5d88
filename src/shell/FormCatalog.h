#pragma once

namespace shell {

// Makes every window of the program known to platform::Forms by its name.
void registerAllForms();

} // namespace shell
