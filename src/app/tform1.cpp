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
#include <array>

#include "display/window_face.h"
#include "display/window_numbers.h"
#include "error_box.h"
#include "form_layout.h"
#include "hint_button.h"
#include "image_view.h"
#include "input_query.h"
#include "wave/wave_file_source.h"
#include "wave/wave_state.h"
#include "window_font.h"

TForm1* Form1 = nullptr;

namespace {

// Each button of the face with the component it becomes and the handler of its click.
struct ButtonComponent {
  QPushButton* TForm1::*member;
  void (TForm1::*click)();
};
constexpr std::array<ButtonComponent, kButtonCount> kButtonComponents = {{
    {&TForm1::EinlesenKnopf, &TForm1::EinlesenKnopfClick},
    {&TForm1::MalVel1Knopf, &TForm1::MalVel1KnopfClick},
    {&TForm1::MalVel2Knopf, &TForm1::MalVel2KnopfClick},
    {&TForm1::EndeKnopf, &TForm1::EndeKnopfClick},
    {&TForm1::MalQuelleKnopf, &TForm1::MalQuelleKnopfClick},
    {&TForm1::MalBeideKnopf, &TForm1::MalBeideKnopfClick},
    {&TForm1::MalZwoF1MinusF2Knopf, &TForm1::MalZwoF1MinusF2KnopfClick},
    {&TForm1::MalGesQuelleKnopf, &TForm1::MalGesQuelleKnopfClick},
    {&TForm1::PauseKnopf, &TForm1::PauseKnopfClick},
    {&TForm1::TimerEinstellKnopf, &TForm1::TimerEinstellKnopfClick},
    {&TForm1::LoeschKnopf, &TForm1::LoeschKnopfClick},
}};

QPushButton* MakeButton(QWidget* parent, const ButtonFace& face) {
  auto* button = new HintButton(QString::fromUtf8(face.caption), parent);
  button->setObjectName(QString::fromLatin1(face.name));
  if (face.hint[0] != '\0') {
    button->setToolTip(QString::fromUtf8(face.hint));
    button->setToolTipDuration(2500);
  }
  return button;
}

QLabel* MakeLabel(QWidget* parent, const LabelFace& face) {
  auto* label = new QLabel(QString::fromUtf8(face.caption), parent);
  label->setObjectName(QString::fromLatin1(face.name));
  return label;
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
  for (int i = 0; i < kButtonCount; ++i) {
    this->*kButtonComponents[i].member = MakeButton(client_, kButtonFaces[i]);
  }
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Label1 = MakeLabel(client_, kLabelFaces[0]);
  Label2 = MakeLabel(client_, kLabelFaces[1]);
  timer_switch_ = std::make_unique<QtTimerSwitch>(*Timer1);

  Timer1->setInterval(kStartTimerIntervalMs);
  Timer1->stop();
}

void TForm1::ApplyLayout() {
  setWindowTitle(QString::fromUtf8(kWindowTitle));

  // The font is designed for 120 pixels per inch; on another screen its size is converted, and
  // if the text then is not 16 pixels high every control's edges follow it.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : kDesignPixelsPerInch;
  const QFont font = WindowFont(dpi);
  setFont(font);
  text_height_ = QFontMetrics(font).height();

  const DesignRect image = ScaleRect(kImageRect, text_height_);

  int right = 0;
  int bottom = image.top + image.height;
  std::array<QPushButton*, kButtonCount> by_tab_order{};
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonFace& face = kButtonFaces[i];
    QPushButton* button = this->*kButtonComponents[i].member;
    PlaceAt(button, {face.left, kButtonTop, face.width, kButtonHeight}, text_height_);
    right = std::max(right, button->geometry().right() + 1);
    bottom = std::max(bottom, button->geometry().bottom() + 1);
    by_tab_order[face.tab_order] = button;
  }
  for (int i = 0; i + 1 < kButtonCount; ++i) setTabOrder(by_tab_order[i], by_tab_order[i + 1]);
  by_tab_order[0]->setFocus();  // the first in tab order has the focus when the window opens

  for (QLabel* label : {Label1, Label2}) {
    label->setAutoFillBackground(true);  // opaque, in the window's colour, over the drawing
    label->raise();
  }
  // A label sizes itself to its caption, so that the whole caption shows whatever the font;
  // only its top-left corner comes from the design.
  PlaceAt(Label1, kLabelFaces[0].rect, text_height_);
  PlaceAt(Label2, kLabelFaces[1].rect, text_height_);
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
  for (const ButtonComponent& component : kButtonComponents) {
    connect(this->*component.member, &QPushButton::clicked, this, component.click);
  }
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

void TForm1::Finish(const std::string& error_text) {
  EinlesenKnopf->setEnabled(session_->read_enabled());
  for (QPushButton* button : {MalVel1Knopf, MalVel2Knopf, MalBeideKnopf, MalGesQuelleKnopf,
                              MalQuelleKnopf, MalZwoF1MinusF2Knopf}) {
    button->setEnabled(session_->views_enabled());
  }
  Image1->ShowDrawing();  // on the screen before the next tick
  ShowErrorBoxAfterHandler(error_text);
}

void TForm1::FormCreate() {
  // The session stops the timer and wipes the drawing area, whose raster it creates at the
  // area's size.
  session_ = std::make_unique<WindowSession>(*Image1, *timer_switch_);
  Finish("");
}

void TForm1::EinlesenKnopfClick() {
  FolderWaveFiles working_folder;
  Finish(session_->Read(working_folder));
  // Read disables itself once the files are read, which passes the focus down the chain to End:
  // the keyboard goes on at the first view instead, and after a failure stays on Read to try
  // again.
  QPushButton* next = session_->views_enabled() ? MalVel1Knopf : EinlesenKnopf;
  next->setFocus(Qt::OtherFocusReason);
}

void TForm1::StartViewAndShow(TDrawMode draw_mode) {
  Finish(session_->StartView(draw_mode));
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
  Finish(session_->Tick());
}

void TForm1::PauseKnopfClick() {
  Finish(session_->Pause());
}

void TForm1::TimerEinstellKnopfClick() {
  Finish(session_->SetTimer(AskForText(this, kTimerDialog)));
}

void TForm1::LoeschKnopfClick() {
  Finish(session_->Clear());
}

void TForm1::EndeKnopfClick() {
  session_->End();
  close();
}
