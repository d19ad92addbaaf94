// Drives the real window through its buttons, its timer and its dialogs.
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "application.h"
#include "display/colours.h"
#include "display/window_face.h"
#include "form_layout.h"
#include "image_view.h"
#include "modal_helper.h"
#include "platform/folder_lock.h"
#include "tform1.h"
#include "wave/wave_file_set.h"
#include "wave/wave_state.h"
#include "window_font.h"

namespace {

// A wave file whose every record holds (re, im).
void WriteWaveFile(const QString& path, double re, double im) {
  std::ofstream out(path.toStdString(), std::ios::binary);
  for (int i = 0; i < kPlaces; ++i) out << "record " << i << "\n" << re << "\n" << im << "\n";
}

QList<QPushButton*> DrawingButtons(const TForm1& form) {
  return {form.MalVel1Knopf,      form.MalVel2Knopf,   form.MalBeideKnopf,
          form.MalGesQuelleKnopf, form.MalQuelleKnopf, form.MalZwoF1MinusF2Knopf};
}

bool AllPixels(const Surface& surface, Rgb colour) {
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      if (!(surface.Pixel(x, y) == colour)) return false;
  return true;
}

// The screen shows the drawing area's raster pixel for pixel.
bool ScreenShowsTheRaster(TImage& image) {
  const Surface& raster = image.Canvas();
  const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB888);
  if (shown.width() < raster.width() || shown.height() < raster.height()) return false;
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(raster.width());
  for (int y = 0; y < raster.height(); ++y) {
    if (std::memcmp(shown.constScanLine(y), raster.Pixels().data() + y * row_bytes, row_bytes) != 0)
      return false;
  }
  return true;
}

}  // namespace

class TForm1Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetWaveState();
    QVERIFY(data_dir_.isValid());
    QDir::setCurrent(data_dir_.path());
    WriteWaveFile(data_dir_.filePath("Velo1.Dat"), 1, 0);
    WriteWaveFile(data_dir_.filePath("Velo2.Dat"), 0, 2);
    WriteWaveFile(data_dir_.filePath("VeloDP.Dat"), 1e-4, 0);
    form_ = new TForm1;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
  }

  void cleanup() {
    delete form_;
    form_ = nullptr;
    QDir(data_dir_.path()).removeRecursively();
    QDir().mkpath(data_dir_.path());
  }

  void startsWithSilverAreaStoppedTimerAndOnlyReadEnabled() {
    Surface& canvas = form_->Image1->Canvas();
    QVERIFY(AllPixels(canvas, kSilver));
    QVERIFY(!form_->Timer1->isActive());
    QCOMPARE(form_->Timer1->interval(), 100);
    QVERIFY(form_->EinlesenKnopf->isEnabled());
    for (QPushButton* button : DrawingButtons(*form_)) QVERIFY(!button->isEnabled());
    for (QPushButton* button :
         {form_->LoeschKnopf, form_->TimerEinstellKnopf, form_->PauseKnopf, form_->EndeKnopf}) {
      QVERIFY(button->isEnabled());
    }
    QCOMPARE(form_->windowTitle(), QString::fromUtf8(kWindowTitle));
    QCOMPARE(DrawMode, int(dmNone));
  }

  void layoutFollowsTheTextHeight() {
    const int h = form_->text_height();
    const Surface& canvas = form_->Image1->Canvas();
    QCOMPARE(form_->Image1->height(), ScaleEdge(494, h));
    // The raster counts pixels of the screen, whatever scale the toolkit draws widgets at.
    QCOMPARE(canvas.height(), qRound(ScaleEdge(494, h) * form_->devicePixelRatioF()));
    QCOMPARE(form_->Image1->width(), form_->centralWidget()->width());
    QCOMPARE(form_->EndeKnopf->geometry(),
             QRect(ScaleEdge(788, h), ScaleEdge(512, h), ScaleEdge(841, h) - ScaleEdge(788, h),
                   ScaleEdge(543, h) - ScaleEdge(512, h)));
    QCOMPARE(form_->Label2->text(), QStringLiteral("Helicotrema End"));
    QCOMPARE(form_->Label1->geometry().top(), ScaleEdge(440, h));
    QVERIFY(form_->Label1->autoFillBackground());

    // Wider than the raster: the window's background beyond it, the raster unchanged.
    form_->resize(1100, 700);
    QTRY_COMPARE(form_->Image1->width(), form_->centralWidget()->width());
    QCOMPARE(form_->Image1->Canvas().width(), canvas.width());
    const QImage shown = form_->Image1->grab().toImage();
    QCOMPARE(shown.pixelColor(canvas.width() + 5, 10), form_->palette().color(QPalette::Window));
    QCOMPARE(shown.pixelColor(5, 10), QColor(192, 192, 192));

    // Narrower than the button row: the image keeps its width and the window scrolls.
    form_->resize(300, 700);
    QTRY_VERIFY(form_->Image1->width() >= form_->EndeKnopf->geometry().right());
  }

  void windowFontHasTheDesignedTextHeight_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("text_height");
    QTest::newRow("120 ppi, as designed") << 120 << 16;
    QTest::newRow("96 ppi") << 96 << 13;  // the image area is then 401 pixels high
  }

  void windowFontHasTheDesignedTextHeight() {
    QFETCH(int, dpi);
    QFETCH(int, text_height);
    QCOMPARE(QFontMetrics(WindowFont(dpi)).height(), text_height);
  }

  // The layout rule alone decides the size: on a screen of 120 pixels per inch the window is
  // the design pixel for pixel, on others the design scaled by the text height, never scaled
  // a second time by the toolkit.
  void windowIsTheScaledDesignInScreenPixels() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) QSKIP("the user asked for a scale factor");
    const int dpi = qRound(form_->screen()->logicalDotsPerInchY());
    const int h = form_->text_height();
    QCOMPARE(h, QFontMetrics(WindowFont(dpi)).height());
    if (dpi == 120) QCOMPARE(h, 16);
    QCOMPARE(form_->devicePixelRatioF(), 1.0);
    const Surface& canvas = form_->Image1->Canvas();
    QCOMPARE(QSize(canvas.width(), canvas.height()), QSize(kClientWidth, ScaleEdge(494, h)));
    QCOMPARE(form_->centralWidget()->size(), QSize(kClientWidth, kClientHeight));
    QCOMPARE(form_->PauseKnopf->geometry().top(), ScaleEdge(512, h));
  }

  void captionsShowWhole() {
    for (QPushButton* button : form_->findChildren<QPushButton*>()) {
      QStyleOptionButton option;
      option.initFrom(button);
      const QRect inside =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const int caption = button->fontMetrics().horizontalAdvance(button->text());
      // At least a pixel of the button's face on each side, so the caption touches no edge.
      QVERIFY2(caption + 2 <= inside.width(), qPrintable(button->text()));
    }
    for (QLabel* label : {form_->Label1, form_->Label2}) {
      const QFontMetrics metrics = label->fontMetrics();
      QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()),
               qPrintable(label->text()));
      QVERIFY(label->height() >= metrics.height());
      // Over the drawing, inside it.
      QVERIFY(form_->Image1->geometry().contains(label->geometry()));
    }
  }

  void readHasTheFocusAndOnlyButtonsAreTabStops() {
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QCOMPARE(QApplication::focusWidget(), form_->EinlesenKnopf);
    QCOMPARE(form_->findChild<QScrollArea*>()->focusPolicy(), Qt::NoFocus);

    form_->EinlesenKnopf->click();  // Read disables itself: the stops are the ten others
    QTest::mouseClick(form_->LoeschKnopf, Qt::LeftButton);
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      QVERIFY2(qobject_cast<QPushButton*>(focus) != nullptr,
               focus ? focus->metaObject()->className() : "nothing");
    }
  }

  void captionsHintsAndTabOrder() {
    std::array<QWidget*, kButtonCount> in_tab_order{};
    for (const ButtonFace& face : kButtonFaces) {
      auto* button = form_->findChild<QPushButton*>(QString::fromLatin1(face.name));
      QVERIFY2(button != nullptr, face.name);
      QCOMPARE(button->text(), QString::fromUtf8(face.caption));
      QCOMPARE(button->toolTip(), QString::fromUtf8(face.hint));
      in_tab_order[face.tab_order] = button;
    }
    QCOMPARE(form_->EinlesenKnopf->toolTipDuration(), 2500);
    QCOMPARE(form_->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);

    for (int i = 0; i + 1 < kButtonCount; ++i)
      QCOMPARE(in_tab_order[i]->nextInFocusChain(), in_tab_order[i + 1]);

    // A disabled button keeps its hint to itself.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), form_->MalVel1Knopf->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form_->MalVel1Knopf, &help);
    QVERIFY(!QToolTip::isVisible());
  }

  void readLoadsTheTablesAndEnablesTheViews() {
    QTest::mouseClick(form_->EinlesenKnopf, Qt::LeftButton);
    QVERIFY(!form_->EinlesenKnopf->isEnabled());
    for (QPushButton* button : DrawingButtons(*form_)) QVERIFY(button->isEnabled());
    QCOMPARE(Velo1[632].re, 1.0);
    QCOMPARE(Velo2[0].im, 2.0);
    QCOMPARE(VeloDP[100].re, 1e-4);
    QCOMPARE(PhaseTable[0].re, 1.0);
    QVERIFY(AllPixels(form_->Image1->Canvas(), kSilver));  // nothing drawn
    QVERIFY(!form_->Timer1->isActive());
  }

  void readWithAMissingFileShowsTheErrorAndCanBeRepeated() {
    QFile::remove(data_dir_.filePath("Velo2.Dat"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(form_->EinlesenKnopf, Qt::LeftButton);
    QTRY_COMPARE(text, QStringLiteral("Datei nicht gefunden."));
    QCOMPARE(title, QCoreApplication::applicationName());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(Velo1[5].re, 1.0);  // the first file was read in full
    QVERIFY(form_->EinlesenKnopf->isEnabled());
    for (QPushButton* button : DrawingButtons(*form_)) QVERIFY(!button->isEnabled());

    WriteWaveFile(data_dir_.filePath("Velo2.Dat"), 0, 2);
    QTest::mouseClick(form_->EinlesenKnopf, Qt::LeftButton);
    QVERIFY(!form_->EinlesenKnopf->isEnabled());
    QCOMPARE(Velo2[5].im, 2.0);
  }

  // A set that a generate run left half replaced (its journal still there) or is replacing
  // right now (its lock held) is refused as check refuses it: the box, nothing read or drawn.
  void readRefusesAFolderBeingReplaced_data() {
    QTest::addColumn<bool>("lock_held");
    QTest::newRow("half replaced") << false;
    QTest::newRow("being replaced") << true;
  }
  void readRefusesAFolderBeingReplaced() {
    QFETCH(bool, lock_held);
    std::ofstream(data_dir_.filePath(".wave-files.replacing").toStdString()) << "";
    std::optional<FolderLock> writer;
    if (lock_held) {
      QFile::remove(data_dir_.filePath(".wave-files.replacing"));
      const std::string dir = data_dir_.path().toStdString();
      writer.emplace(dir, WaveFileSet(dir).lock_file_name, FolderLock::Kind::kExclusive,
                     FolderLock::Wait::kNo);
      QVERIFY(writer->held());
    }
    QString text;
    WhenModalShows([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return;
      text = box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(form_->EinlesenKnopf, Qt::LeftButton);
    QTRY_COMPARE(text, QStringLiteral("Dateizugriff verweigert."));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(Velo1[5].re, 0.0);  // nothing was read
    QVERIFY(form_->EinlesenKnopf->isEnabled());
    for (QPushButton* button : DrawingButtons(*form_)) QVERIFY(!button->isEnabled());
    QVERIFY(AllPixels(form_->Image1->Canvas(), kSilver));
  }

  // Each button and every tick of the timer reach the session, and the screen shows its raster.
  void clicksAndTicksReachTheSessionAndTheScreenShowsItsRaster() {
    QTest::mouseClick(form_->EinlesenKnopf, Qt::LeftButton);
    QTest::mouseClick(form_->MalVel1Knopf, Qt::LeftButton);
    QVERIFY(form_->Timer1->isActive());
    QCOMPARE(DrawMode, int(dmWave1));
    QVERIFY(!AllPixels(form_->Image1->Canvas(), kSilver));
    QVERIFY(ScreenShowsTheRaster(*form_->Image1));

    form_->Timer1->setInterval(5);
    QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 5);
    QTest::mouseClick(form_->PauseKnopf, Qt::LeftButton);
    QVERIFY(!form_->Timer1->isActive());
    QCOMPARE(form_->session().frames_drawn(), std::uint64_t(ticks.count()));
    QVERIFY(ScreenShowsTheRaster(*form_->Image1));

    QTest::mouseClick(form_->PauseKnopf, Qt::LeftButton);
    QVERIFY(form_->Timer1->isActive());
    QTest::mouseClick(form_->LoeschKnopf, Qt::LeftButton);
    QVERIFY(!form_->Timer1->isActive());
    QVERIFY(AllPixels(form_->Image1->Canvas(), kSilver));
    QVERIFY(ScreenShowsTheRaster(*form_->Image1));
  }

  // From the keyboard alone: Space on Read (which has the focus at start) reads the files, and
  // the next Space starts the first view; after a failed Read, Space tries again.
  void keyboardGoesOnFromReadToTheFirstView() {
    QVERIFY(QTest::qWaitForWindowActive(form_));
    QFile::remove(data_dir_.filePath("Velo2.Dat"));
    WhenModalShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), form_->EinlesenKnopf);

    WriteWaveFile(data_dir_.filePath("Velo2.Dat"), 0, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!form_->EinlesenKnopf->isEnabled());
    QCOMPARE(QApplication::focusWidget(), form_->MalVel1Knopf);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(DrawMode, int(dmWave1));
    QVERIFY(form_->isVisible());
  }

  void timerDialogSetsTheIntervalFromWhatIsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("error");
    QTest::newRow("250") << "250" << false << 250 << "";
    QTest::newRow("abc, refused") << "abc" << false << 77 << "'abc' ist kein gültiger Integerwert.";
    QTest::newRow("cancel") << "999" << true << 100 << "";
  }

  void timerDialogSetsTheIntervalFromWhatIsTyped() {
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(int, interval);
    QFETCH(QString, error);
    form_->Timer1->setInterval(77);

    QString title, prompt, prefilled, selected, box_text;
    WhenModalShows([&](QWidget* modal) {
      title = modal->windowTitle();
      auto* label = modal->findChild<QLabel*>();
      auto* edit = modal->findChild<QLineEdit*>();
      prompt = label->text();
      prefilled = edit->text();
      selected = edit->selectedText();
      QTest::keyClicks(edit, typed);  // replaces the selection
      QTest::keyClick(edit, cancel ? Qt::Key_Escape : Qt::Key_Return);
      if (!error.isEmpty()) {
        WhenModalShows([&](QWidget* box) {
          box_text = qobject_cast<QMessageBox*>(box)->text();
          QTest::keyClick(box, Qt::Key_Return);
        });
      }
    });
    form_->TimerEinstellKnopf->click();
    QCOMPARE(title, QStringLiteral("String1"));
    QCOMPARE(prompt, QStringLiteral("String2"));
    QCOMPARE(prefilled, QStringLiteral("100"));
    QCOMPARE(selected, QStringLiteral("100"));
    if (!error.isEmpty()) QTRY_COMPARE(box_text, error);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(form_->Timer1->interval(), interval);
    QVERIFY(!form_->Timer1->isActive());
  }

  // However the dialog's line loses and regains the focus before anything is typed, typing
  // replaces the prefilled "100".
  void timerDialogTypingReplacesTheValueAfterRefocus() {
    const Qt::FocusReason reasons[] = {Qt::ActiveWindowFocusReason, Qt::MouseFocusReason,
                                       Qt::OtherFocusReason, Qt::TabFocusReason};
    for (Qt::FocusReason reason : reasons) {
      WhenModalShows([reason](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>();
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);  // deselects
        QApplication::sendEvent(edit, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(edit, &in);
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::keyClick(edit, Qt::Key_Return);
      });
      form_->TimerEinstellKnopf->click();
      QCOMPARE(form_->Timer1->interval(), 250);
      form_->Timer1->setInterval(77);
    }
  }

  void timerDialogCloseBoxGivesTheDefault() {
    form_->Timer1->setInterval(300);
    WhenModalShows([](QWidget* modal) { modal->close(); });
    form_->TimerEinstellKnopf->click();
    QCOMPARE(form_->Timer1->interval(), 100);
  }

  void ticksGoOnWhileTheTimerDialogAndTheErrorBoxAreOpen() {
    form_->Timer1->setInterval(5);
    form_->PauseKnopf->click();
    QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
    int ticks_in_dialog = 0;
    int ticks_in_box = 0;
    WhenModalShows([&](QWidget* dialog) {
      QTRY_VERIFY(ticks.count() >= 3);
      ticks_in_dialog = ticks.count();
      QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("abc"));
      WhenModalShows([&](QWidget* box) {
        const int before = ticks.count();
        QTRY_VERIFY(ticks.count() >= before + 3);
        ticks_in_box = ticks.count() - before;
        QTest::keyClick(box, Qt::Key_Return);
      });
      QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    form_->TimerEinstellKnopf->click();
    QTRY_VERIFY(ticks_in_box >= 3);
    QVERIFY(ticks_in_dialog >= 3);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form_->Timer1->isActive());  // neither changes the running state
    QCOMPARE(form_->Timer1->interval(), 5);
  }

  void sameIntervalKeepsThePeriodRunning() {
    form_->Timer1->setInterval(100);
    form_->Timer1->start();
    const int id = form_->Timer1->timerId();
    WhenModalShows([](QWidget* modal) {
      auto* edit = modal->findChild<QLineEdit*>();
      QTest::keyClick(edit, Qt::Key_Return);  // "100", as it was
    });
    form_->TimerEinstellKnopf->click();
    QCOMPARE(form_->Timer1->timerId(), id);
  }

  void endStopsTheTimerAndClosesTheWindow() {
    form_->EinlesenKnopf->click();
    form_->MalVel1Knopf->click();
    QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
    form_->EndeKnopf->click();
    QVERIFY(!form_->Timer1->isActive());
    QVERIFY(!form_->isVisible());
    // A tick already queued would be delivered now; none may come.
    QCoreApplication::processEvents();
    QCOMPARE(ticks.count(), 0);
  }

 private:
  QTemporaryDir data_dir_;
  TForm1* form_ = nullptr;
};

int main(int argc, char** argv) {
  UseTheWindowsOwnScaling();
  QApplication app(argc, argv);
  InitApplication(app, "tartini-demo");
  TForm1Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "tform1_test.moc"
