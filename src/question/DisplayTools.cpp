#include "question/DisplayTools.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/Settings.h"
#include "question/QuestionPanel.h"
#include "session/ExamSession.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusFrame>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace question {
namespace {

const QString kTextSizeSetting = QStringLiteral("text_size_percent");
const QString kSchemeSetting = QStringLiteral("colour_scheme");
// The designed font of a text box, kept on the box the first time it is sized.
const char* const kDesignedFont = "corvantiDesignedFont";

int keptTextSize(int percent) {
    const int stepped = kSmallestTextPercent +
                        (percent - kSmallestTextPercent) / kTextPercentStep * kTextPercentStep;
    return std::clamp(stepped, kSmallestTextPercent, kLargestTextPercent);
}

// Settings chosen and not yet written to the bank.
std::map<QString, QString>& pendingSettings() {
    static std::map<QString, QString> pending;
    return pending;
}

void writePendingSettings() {
    std::map<QString, QString> pending;
    pending.swap(pendingSettings());
    if (pending.empty())
        return;
    try {
        data::Connection bank = data::Connection::open();
        for (const auto& [name, value] : pending)
            data::settings::write(bank, name, value);
    } catch (const data::BankError&) {
        // The choice holds for the run; a bank that cannot keep it is the bank's fault,
        // which the candidate meets where it matters.
    }
}

// The bank is written once control is back in the event loop, so that the windows show
// the choice without waiting on the disk, and keys pressed in a row are written once. The
// program's end writes what is still pending.
void store(const QString& name, const QString& value) {
    const bool scheduled = !pendingSettings().empty();
    pendingSettings()[name] = value;
    if (scheduled)
        return;
    QTimer::singleShot(0, qApp, writePendingSettings);
    static const QMetaObject::Connection atQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, writePendingSettings);
    Q_UNUSED(atQuit);
}

// The frame around the control with the keyboard focus, in a shade of its own (a plain
// focus frame takes the colours of the control it frames).
class FocusRing final : public QFocusFrame {
public:
    explicit FocusRing(QWidget* parent) : QFocusFrame(parent) {
        setObjectName(QStringLiteral("focusFrame"));
    }
    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colour_); // the frame's mask leaves the ring alone
    }

private:
    QColor colour_;
};

// The platform's style, with the edges of boxes, check boxes and option buttons drawn in
// the scheme's edge shade over it: the style draws them a shade darker than the window's
// ground, which on a dark ground cannot be seen. In Standard it draws exactly as the
// platform's style.
class EdgeStyle final : public QProxyStyle {
public:
    explicit EdgeStyle(const Scheme& scheme)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), scheme_(scheme) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (scheme_ == Scheme::Standard)
            return;
        const bool round = element == PE_IndicatorRadioButton;
        if (!round && element != PE_IndicatorCheckBox && element != PE_Frame &&
            element != PE_FrameLineEdit && element != PE_PanelButtonCommand &&
            element != PE_PanelButtonTool)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, round);
        painter->setPen(QPen(shade(Shade::Edge, scheme_), 1));
        painter->setBrush(Qt::NoBrush);
        const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (round)
            painter->drawEllipse(edge);
        else
            painter->drawRect(edge);
        painter->restore();
    }

private:
    const Scheme& scheme_;
};

// Keeps the program in its scheme: the colours that windows give their controls, now and
// later, are shown in the scheme's shades, and in Dark and High contrast a frame in the
// focus shade follows the keyboard focus.
class SchemeKeeper final : public QObject {
public:
    static SchemeKeeper& instance() {
        static QPointer<SchemeKeeper> keeper;
        if (keeper.isNull())
            keeper = new SchemeKeeper; // owned by the application
        return *keeper;
    }

    Scheme scheme() const { return scheme_; }

    void show(Scheme scheme) {
        if (scheme == scheme_)
            return;
        scheme_ = scheme;
        const QPalette palette = schemePalette(scheme, standard_);
        if (scheme != Scheme::Standard && !edgeStyle_) {
            edgeStyle_ = true;
            QApplication::setStyle(new EdgeStyle(scheme_)); // owned by the application
        }
        QApplication::setPalette(palette);
        // Before the event loop runs (at the start, in tests and benchmarks) Qt hands the
        // application's palette on to no window; a window not given it yet is handed it
        // here, and passes it on to its controls.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->testAttribute(Qt::WA_SetPalette) &&
                window->palette().color(QPalette::Window) != palette.color(QPalette::Window)) {
                QEvent changed(QEvent::ApplicationPaletteChange);
                QApplication::sendEvent(window, &changed);
            }
        }
        for (QWidget* widget : QApplication::allWidgets())
            translateGiven(*widget);
        followFocus(QApplication::focusWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && watched->isWidgetType())
            translateGiven(*static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    SchemeKeeper() : QObject(qApp), standard_(QApplication::palette()) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { followFocus(now); });
    }

    // A control given colours of its own shows them in the scheme; a translated palette is
    // translated to itself, so setting it here ends the round.
    void translateGiven(QWidget& widget) {
        if (!widget.testAttribute(Qt::WA_SetPalette))
            return;
        const QPalette given = widget.palette();
        const QPalette shown = translate(given, scheme_, standard_);
        if (!(shown == given))
            widget.setPalette(shown);
    }

    void followFocus(QWidget* focused) {
        if (scheme_ == Scheme::Standard || focused == nullptr || focused->isWindow()) {
            if (!focusFrame_.isNull())
                focusFrame_->setWidget(nullptr);
            return;
        }
        if (focusFrame_.isNull())
            focusFrame_ = new FocusRing(focused); // follows the focus; owned by its parent
        focusFrame_->setColour(shade(Shade::Focus, scheme_));
        focusFrame_->setWidget(focused);
    }

    const QPalette standard_;
    Scheme scheme_ = Scheme::Standard;
    QPointer<FocusRing> focusFrame_;
    bool edgeStyle_ = false;
};

} // namespace

DisplayTools::DisplayTools(QWidget& window, session::ExamSession& session)
    : QObject(&window), window_(window), session_(session) {
    setObjectName(QStringLiteral("displayTools"));
}

DisplayTools* DisplayTools::install(QWidget& window, session::ExamSession& session,
                                    QBoxLayout& row) {
    auto* tools = new DisplayTools(window, session); // owned by the window
    readDisplaySettings(session);

    auto* button = new QToolButton(&window); // owned by the window
    button->setObjectName(QStringLiteral("cmdDisplay"));
    button->setText(QStringLiteral("Display"));
    button->setAccessibleName(QStringLiteral("Display"));
    button->setAccessibleDescription(
        QStringLiteral("Colour scheme. Ctrl+Plus, Ctrl+Minus and Ctrl+0 change the text size."));
    button->setToolTip(button->accessibleDescription());
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(button); // owned by the button
    menu->setObjectName(QStringLiteral("mnuDisplay"));
    auto* schemes = new QActionGroup(menu);
    for (const Scheme scheme : kSchemes) {
        QAction* entry = menu->addAction(schemeName(scheme));
        entry->setObjectName(QStringLiteral("mnuScheme%1").arg(static_cast<int>(scheme)));
        entry->setCheckable(true);
        schemes->addAction(entry);
        connect(entry, &QAction::triggered, tools,
                [&session, scheme] { chooseScheme(session, scheme); });
    }
    // The entries show the run's scheme whenever the menu opens.
    connect(menu, &QMenu::aboutToShow, tools, [menu, &session] {
        for (QAction* entry : menu->actions())
            entry->setChecked(entry->objectName() ==
                              QStringLiteral("mnuScheme%1").arg(session.ColourScheme));
    });
    menu->setAccessibleName(QStringLiteral("Display"));
    menu->setAccessibleDescription(QStringLiteral("Standard, Dark or High contrast colours"));
    button->setMenu(menu);
    for (int i = row.count() - 1; i >= 0 && tools->before_.isNull(); --i)
        tools->before_ = row.itemAt(i)->widget();
    row.addWidget(button);
    tools->button_ = button;
    // The window orders its own controls for Tab once it has made them all; the button
    // takes its place in that order as the window first shows.
    window.installEventFilter(tools);

    struct SizeKey {
        const char* name;
        QList<QKeySequence> keys;
        int change; // 0: back to the designed size
    };
    const SizeKey sizeKeys[] = {
        {"actLargerText",
         {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
         kTextPercentStep},
        {"actSmallerText",
         {QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
         -kTextPercentStep},
        {"actDesignedText",
         {QKeySequence(Qt::CTRL | Qt::Key_0),
          QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
         0},
    };
    for (const SizeKey& key : sizeKeys) {
        auto* action = new QAction(tools); // owned by the tools
        action->setObjectName(QString::fromLatin1(key.name));
        // The platform's zoom keys may be among ours already; a key given twice would be
        // ambiguous and do nothing.
        QList<QKeySequence> keys;
        for (const QKeySequence& each : key.keys) {
            if (!each.isEmpty() && !keys.contains(each))
                keys.append(each);
        }
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const int change = key.change;
        connect(action, &QAction::triggered, tools, [&session, change] {
            chooseTextSize(session,
                           change == 0 ? kSmallestTextPercent : session.TextSizePercent + change);
        });
        window.addAction(action);
    }

    tools->showTextSize(session.TextSizePercent);
    showScheme(schemeFromCode(session.ColourScheme).value_or(Scheme::Standard));
    return tools;
}

bool DisplayTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        window_.removeEventFilter(this);
        if (!before_.isNull())
            QWidget::setTabOrder(before_, button_);
    }
    return QObject::eventFilter(watched, event);
}

void DisplayTools::showTextSize(int percent) {
    for (QuestionPanel* panel : window_.findChildren<QuestionPanel*>()) {
        std::vector<QPlainTextEdit*> texts{panel->questionBox()};
        texts.insert(texts.end(), panel->choiceBoxes().begin(), panel->choiceBoxes().end());
        for (QPlainTextEdit* text : texts) {
            if (text == nullptr)
                continue;
            QVariant designed = text->property(kDesignedFont);
            if (!designed.isValid()) {
                designed = text->font();
                text->setProperty(kDesignedFont, designed);
            }
            QFont font = designed.value<QFont>();
            font.setPointSizeF(font.pointSizeF() * percent / 100.0);
            text->setFont(font);
        }
        // The panel fits its boxes to their texts as it is resized; the texts' lines have
        // changed, so it fits them again at its size.
        QResizeEvent same(panel->size(), panel->size());
        QApplication::sendEvent(panel, &same);
    }
}

void readDisplaySettings(session::ExamSession& session) {
    if (session.DisplayRead)
        return;
    session.DisplayRead = true;
    std::map<QString, QString> stored;
    try {
        // Read at the start, before any window has the bank open: a glance does it without
        // making and removing the bank's side files.
        data::Connection bank = data::Connection::glance();
        stored = data::settings::read(bank);
    } catch (const data::BankError&) {
        return; // the designed look; the bank's fault shows where the bank is used
    }
    if (const auto size = stored.find(kTextSizeSetting); size != stored.end()) {
        bool number = false;
        const int percent = size->second.toInt(&number);
        if (number)
            session.TextSizePercent = keptTextSize(percent);
    }
    if (const auto scheme = stored.find(kSchemeSetting); scheme != stored.end()) {
        bool number = false;
        const int code = scheme->second.toInt(&number);
        if (number && schemeFromCode(code))
            session.ColourScheme = code;
    }
}

void chooseTextSize(session::ExamSession& session, int percent) {
    const int kept = keptTextSize(percent);
    if (kept == session.TextSizePercent)
        return;
    session.TextSizePercent = kept;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (DisplayTools* tools : window->findChildren<DisplayTools*>())
            tools->showTextSize(kept);
    }
    store(kTextSizeSetting, QString::number(kept));
}

void chooseScheme(session::ExamSession& session, Scheme scheme) {
    session.ColourScheme = static_cast<int>(scheme);
    showScheme(scheme);
    store(kSchemeSetting, QString::number(static_cast<int>(scheme)));
}

void showScheme(Scheme scheme) {
    SchemeKeeper::instance().show(scheme);
}

Scheme shownScheme() {
    return SchemeKeeper::instance().scheme();
}

} // namespace question
