#pragma once

class QApplication;

// Sets what the whole application shares: its title (used by error boxes), taken from the
// executable's file name, and the tooltip timing of the hints.
void InitApplication(QApplication& app, const char* executable_path);
