#pragma once

#include <QMainWindow>
#include <memory>

#include "display/window_session.h"
#include "qt_timer_switch.h"
#include "wave/wave_state.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TImage;

// The program's one window: the drawing area with its two axis labels, the row of eleven
// buttons and the animation timer, laid out from the window's face. Every handler runs its
// command in the window session, brings the buttons and the drawing up to date and shows a
// failure in the error box after it has returned.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The components, in their published order.
  TImage* Image1;
  QPushButton* EinlesenKnopf;
  QPushButton* MalVel1Knopf;
  QPushButton* MalVel2Knopf;
  QPushButton* EndeKnopf;
  QPushButton* MalQuelleKnopf;
  QTimer* Timer1;
  QPushButton* MalBeideKnopf;
  QPushButton* MalZwoF1MinusF2Knopf;
  QPushButton* MalGesQuelleKnopf;
  QPushButton* PauseKnopf;
  QPushButton* TimerEinstellKnopf;
  QPushButton* LoeschKnopf;
  QLabel* Label1;
  QLabel* Label2;

  // The text height the layout was scaled for (16 on a screen like the designer's).
  int text_height() const { return text_height_; }
  // The session the buttons, the timer and the dialogs drive.
  const WindowSession& session() const { return *session_; }

 public slots:
  void EndeKnopfClick();
  void FormCreate();
  void EinlesenKnopfClick();
  void MalVel1KnopfClick();
  void MalVel2KnopfClick();
  void MalQuelleKnopfClick();
  void Timer1Timer();
  void MalBeideKnopfClick();
  void MalGesQuelleKnopfClick();
  void MalZwoF1MinusF2KnopfClick();
  void PauseKnopfClick();
  void TimerEinstellKnopfClick();
  void LoeschKnopfClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void ApplyLayout();
  void ConnectHandlers();
  // After every handler: the buttons' states, the drawing, then the error box if text is one.
  void Finish(const std::string& error_text);
  void StartViewAndShow(TDrawMode draw_mode);

  QScrollArea* scroll_area_ = nullptr;
  QWidget* client_ = nullptr;
  std::unique_ptr<QtTimerSwitch> timer_switch_;  // the views' handle on Timer1
  std::unique_ptr<WindowSession> session_;
  int text_height_ = 16;
};

// The one window of the program.
extern TForm1* Form1;
