#pragma once

class QApplication;

// Turns off the toolkit's own scaling for high-resolution screens. The window scales its layout
// by its own rule (from the text height of its font at the screen's resolution); scaling it
// again by the screen's pixel ratio would make it larger than designed. Call it before the
// QApplication is created.
void UseTheWindowsOwnScaling();

// Sets what the whole application shares: its title (used by error boxes), taken from the
// executable's file name, and the tooltip timing of the hints.
void InitApplication(QApplication& app, const char* executable_path);
