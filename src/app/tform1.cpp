#include "tform1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

#include "display/frame.h"
#include "display/view_table.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "display/window_numbers.h"
#include "error_box.h"
#include "form_layout.h"
#include "hint_button.h"
#include "image_view.h"
#include "input_query.h"
#include "wave/wave_file.h"
#include "wave/wave_state.h"
#include "window_font.h"

TForm1* Form1 = nullptr;

namespace {

constexpr ButtonDesign kEinlesen{10, 70, "Read", "read in pre calculated wavefunctions", 0};
// A drawing button: its caption and hint are those of its view.
constexpr ButtonDesign ViewButton(TDrawMode mode, int left, int width, int tab_order) {
  return {left, width, ViewOf(mode).caption, ViewOf(mode).hint, tab_order};
}

constexpr ButtonDesign kMalVel1 = ViewButton(dmWave1, 89, 70, 1);
constexpr ButtonDesign kMalVel2 = ViewButton(dmWave2, 167, 71, 2);
constexpr ButtonDesign kMalBeide = ViewButton(dmSum, 246, 70, 5);
constexpr ButtonDesign kMalGesQuelle = ViewButton(dmSumCube, 325, 70, 7);
constexpr ButtonDesign kMalQuelle = ViewButton(dmSource, 404, 70, 4);
constexpr ButtonDesign kMalZwo = ViewButton(dmDP, 482, 71, 6);
constexpr ButtonDesign kLoesch{610, 53, "Clear", "clear graphics", 10};
constexpr ButtonDesign kTimerEinstell{670, 50, "Timer", "speed up or slow down", 9};
constexpr ButtonDesign kPause{729, 50, "Pause", "", 8};
constexpr ButtonDesign kEnde{788, 53, "End", "", 3};

QPushButton* MakeButton(QWidget* parent, const ButtonDesign& design, const char* object_name) {
  auto* button = new HintButton(QString::fromUtf8(design.caption), parent);
  button->setObjectName(QString::fromLatin1(object_name));
  if (design.hint[0] != '\0') {
    button->setToolTip(QString::fromUtf8(design.hint));
    button->setToolTipDuration(2500);
  }
  return button;
}

void PlaceAt(QWidget* widget, const DesignRect& design, int text_height) {
  const DesignRect r = ScaleRect(design, text_height);
  widget->setGeometry(r.left, r.top, r.width, r.height);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  Form1 = this;
  CreateComponents();
  ApplyLayout();
  ConnectHandlers();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateComponents() {
  scroll_area_ = new QScrollArea(this);
  scroll_area_->setFrameShape(QFrame::NoFrame);
  scroll_area_->setWidgetResizable(true);
  scroll_area_->setFocusPolicy(Qt::NoFocus);  // only the buttons are stops of the Tab key
  client_ = new QWidget;
  client_->installEventFilter(this);
  scroll_area_->setWidget(client_);
  setCentralWidget(scroll_area_);

  Image1 = new TImage(client_);
  Image1->setObjectName(QStringLiteral("Image1"));
  EinlesenKnopf = MakeButton(client_, kEinlesen, "EinlesenKnopf");
  MalVel1Knopf = MakeButton(client_, kMalVel1, "MalVel1Knopf");
  MalVel2Knopf = MakeButton(client_, kMalVel2, "MalVel2Knopf");
  EndeKnopf = MakeButton(client_, kEnde, "EndeKnopf");
  MalQuelleKnopf = MakeButton(client_, kMalQuelle, "MalQuelleKnopf");
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  MalBeideKnopf = MakeButton(client_, kMalBeide, "MalBeideKnopf");
  MalZwoF1MinusF2Knopf = MakeButton(client_, kMalZwo, "MalZwoF1MinusF2Knopf");
  MalGesQuelleKnopf = MakeButton(client_, kMalGesQuelle, "MalGesQuelleKnopf");
  PauseKnopf = MakeButton(client_, kPause, "PauseKnopf");
  TimerEinstellKnopf = MakeButton(client_, kTimerEinstell, "TimerEinstellKnopf");
  LoeschKnopf = MakeButton(client_, kLoesch, "LoeschKnopf");
  Label1 = new QLabel(QStringLiteral("Stapes End"), client_);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Helicotrema End"), client_);
  Label2->setObjectName(QStringLiteral("Label2"));
  timer_switch_ = std::make_unique<QtTimerSwitch>(*Timer1);

  Timer1->setInterval(kStartTimerIntervalMs);
  Timer1->stop();
}

void TForm1::ApplyLayout() {
  setWindowTitle(QStringLiteral("Demo of the primary source of TARTINI's tone (2F1-F2-DPOAE)"));

  // The font is designed for 120 pixels per inch; on another screen its size is converted, and
  // if the text then is not 16 pixels high every control's edges follow it.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : kDesignPixelsPerInch;
  const QFont font = WindowFont(dpi);
  setFont(font);
  text_height_ = QFontMetrics(font).height();

  const DesignRect image = ScaleRect(kImageRect, text_height_);

  const std::pair<QPushButton*, const ButtonDesign*> buttons[] = {
      {EinlesenKnopf, &kEinlesen},
      {MalVel1Knopf, &kMalVel1},
      {MalVel2Knopf, &kMalVel2},
      {MalBeideKnopf, &kMalBeide},
      {MalGesQuelleKnopf, &kMalGesQuelle},
      {MalQuelleKnopf, &kMalQuelle},
      {MalZwoF1MinusF2Knopf, &kMalZwo},
      {LoeschKnopf, &kLoesch},
      {TimerEinstellKnopf, &kTimerEinstell},
      {PauseKnopf, &kPause},
      {EndeKnopf, &kEnde},
  };
  int right = 0;
  int bottom = image.top + image.height;
  QPushButton* by_tab_order[11] = {};
  for (const auto& [button, design] : buttons) {
    PlaceAt(button, {design->left, kButtonTop, design->width, kButtonHeight}, text_height_);
    right = std::max(right, button->geometry().right() + 1);
    bottom = std::max(bottom, button->geometry().bottom() + 1);
    by_tab_order[design->tab_order] = button;
  }
  for (int i = 0; i + 1 < 11; ++i) setTabOrder(by_tab_order[i], by_tab_order[i + 1]);
  by_tab_order[0]->setFocus();  // the first in tab order has the focus when the window opens

  for (QLabel* label : {Label1, Label2}) {
    label->setAutoFillBackground(true);  // opaque, in the window's colour, over the drawing
    label->raise();
  }
  // A label sizes itself to its caption, so that the whole caption shows whatever the font;
  // only its top-left corner comes from the design.
  PlaceAt(Label1, kStapesLabelRect, text_height_);
  PlaceAt(Label2, kHelicotremaLabelRect, text_height_);
  Label1->adjustSize();
  Label2->adjustSize();

  // Below the width of the button row the window scrolls sideways instead of squeezing.
  client_->setMinimumSize(right, bottom);
  // The drawing area spans the client area's width from the start, so that the raster, which
  // FormCreate creates at the area's size, has that width too.
  Image1->setGeometry(image.left, image.top, std::max(kClientWidth, right), image.height);
  resize(kClientWidth, kClientHeight);
  move(kDesignLeft, kDesignTop);
}

void TForm1::ConnectHandlers() {
  connect(EinlesenKnopf, &QPushButton::clicked, this, &TForm1::EinlesenKnopfClick);
  connect(MalVel1Knopf, &QPushButton::clicked, this, &TForm1::MalVel1KnopfClick);
  connect(MalVel2Knopf, &QPushButton::clicked, this, &TForm1::MalVel2KnopfClick);
  connect(MalBeideKnopf, &QPushButton::clicked, this, &TForm1::MalBeideKnopfClick);
  connect(MalGesQuelleKnopf, &QPushButton::clicked, this, &TForm1::MalGesQuelleKnopfClick);
  connect(MalQuelleKnopf, &QPushButton::clicked, this, &TForm1::MalQuelleKnopfClick);
  connect(MalZwoF1MinusF2Knopf, &QPushButton::clicked, this, &TForm1::MalZwoF1MinusF2KnopfClick);
  connect(LoeschKnopf, &QPushButton::clicked, this, &TForm1::LoeschKnopfClick);
  connect(TimerEinstellKnopf, &QPushButton::clicked, this, &TForm1::TimerEinstellKnopfClick);
  connect(PauseKnopf, &QPushButton::clicked, this, &TForm1::PauseKnopfClick);
  connect(EndeKnopf, &QPushButton::clicked, this, &TForm1::EndeKnopfClick);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The drawing area is aligned to the top and spans the whole width of the client area.
  if (watched == client_ && event->type() == QEvent::Resize) {
    Image1->resize(client_->width(), Image1->height());
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The window takes its timer with it: no tick comes after the close.
  Timer1->stop();
  QMainWindow::closeEvent(event);
}

void TForm1::SetDrawingButtonsEnabled(bool enabled) {
  for (QPushButton* button : {MalVel1Knopf, MalVel2Knopf, MalBeideKnopf, MalGesQuelleKnopf,
                              MalQuelleKnopf, MalZwoF1MinusF2Knopf}) {
    button->setEnabled(enabled);
  }
}

void TForm1::ClearImage() {
  ::ClearImage(Image1->Canvas(), Image1->PixelWidth(), Image1->PixelHeight());
}

void TForm1::FormCreate() {
  RunHandler([this] {
    Timer1->stop();
    ClearImage();  // creates the raster at the drawing area's size
    EinlesenKnopf->setEnabled(true);
    SetDrawingButtonsEnabled(false);
  });
  Image1->ShowDrawing();
}

void TForm1::EinlesenKnopfClick() {
  RunHandler([this] {
    BuildPhaseTable();
    for (const WaveFileSlot& file : kWaveFiles) ReadWaveFile(file.name, *file.table);
    EinlesenKnopf->setEnabled(false);
    SetDrawingButtonsEnabled(true);
  });
}

void TForm1::StartViewAndShow(TDrawMode draw_mode) {
  RunHandler([this, draw_mode] { StartView(draw_mode, Image1->Canvas(), *timer_switch_); });
  Image1->ShowDrawing();
}

void TForm1::MalVel1KnopfClick() {
  StartViewAndShow(dmWave1);
}
void TForm1::MalVel2KnopfClick() {
  StartViewAndShow(dmWave2);
}
void TForm1::MalBeideKnopfClick() {
  StartViewAndShow(dmSum);
}
void TForm1::MalGesQuelleKnopfClick() {
  StartViewAndShow(dmSumCube);
}
void TForm1::MalQuelleKnopfClick() {
  StartViewAndShow(dmSource);
}
void TForm1::MalZwoF1MinusF2KnopfClick() {
  StartViewAndShow(dmDP);
}

void TForm1::Timer1Timer() {
  RunHandler([this] { DrawFrame(Image1->Canvas()); });
  Image1->ShowDrawing();  // on the screen before the next tick
}

void TForm1::PauseKnopfClick() {
  RunHandler([this] { TogglePause(*timer_switch_); });
}

void TForm1::TimerEinstellKnopfClick() {
  RunHandler([this] {
    const QString text = AskForText(this, QStringLiteral("String1"), QStringLiteral("String2"),
                                    QStringLiteral("100"));
    const int interval = TimerIntervalFromText(text.toStdString());
    // Setting the interval a running timer already has must not restart its period.
    if (interval != Timer1->interval()) Timer1->setInterval(interval);
  });
}

void TForm1::LoeschKnopfClick() {
  RunHandler([this] {
    StopAndClear(Image1->Canvas(), *timer_switch_, Image1->PixelWidth(), Image1->PixelHeight());
  });
  Image1->ShowDrawing();
}

void TForm1::EndeKnopfClick() {
  RunHandler([this] {
    Timer1->stop();
    close();
  });
}
