#include <QApplication>

#include "application.h"
#include "tform1.h"

int main(int argc, char** argv) {
  UseTheWindowsOwnScaling();
  QApplication app(argc, argv);
  InitApplication(app, argv[0]);
  TForm1 form;  // runs FormCreate
  Form1 = &form;
  form.show();
  const int status = app.exec();
  Form1 = nullptr;
  return status;
}
