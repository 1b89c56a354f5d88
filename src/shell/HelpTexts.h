#pragma once

#include <QString>

// The fixed texts of the Help menu's text windows.
namespace shell::help_texts {

QString navigation();
QString certification();
QString readMe();
QString ordering();

} // namespace shell::help_texts
