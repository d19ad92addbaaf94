#include <QApplication>

#include "application.h"
#include "tform1.h"
#include "window_destroyed_watch.h"

int main(int argc, char** argv) {
  UseTheWindowsOwnScaling();
  QApplication app(argc, argv);
  InitApplication(app, argv[0]);
  TForm1 form;  // runs FormCreate
  Form1 = &form;
  form.show();
  // A window destroyed from outside (not closed) would leave the process running without it.
  const WindowDestroyedWatch watch(form);
  const int status = app.exec();
  Form1 = nullptr;
  return status;
}
