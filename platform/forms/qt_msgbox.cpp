#include "platform/forms/qt_msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/forms/font.h"
#include "platform/forms/form.h"
#include "platform/forms/text_layout.h"
#include "platform/forms/window_focus.h"
#include "platform/forms/window_frame.h"

namespace forms {

namespace {

// A break opportunity that BreakLongWords puts into a long word; not part of the text.
constexpr QChar kBreak(0x200B);

QString BoxText(const std::string& s) {
    // Boxes are given CR LF line breaks; Qt wants a plain line feed.
    return QString::fromStdString(s).replace("\r\n", "\n").replace('\r', '\n');
}

QStyle::StandardPixmap IconFor(int flags) {
    switch (IconOf(flags)) {
    case vbCritical: return QStyle::SP_MessageBoxCritical;
    case vbQuestion: return QStyle::SP_MessageBoxQuestion;
    case vbExclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// The buttons of each VB button set, in order, with their captions and codes.
std::vector<std::pair<const char*, int>> ButtonsFor(int flags) {
    switch (ButtonsOf(flags)) {
    case vbOKCancel: return {{"OK", vbOK}, {"Storno", vbCancel}};
    case vbAbortRetryIgnore: return {{"Přerušit", vbAbort}, {"Opakovat", vbRetry}, {"Ignorovat", vbIgnore}};
    case vbYesNoCancel: return {{"Ano", vbYes}, {"Ne", vbNo}, {"Storno", vbCancel}};
    case vbYesNo: return {{"Ano", vbYes}, {"Ne", vbNo}};
    case vbRetryCancel: return {{"Opakovat", vbRetry}, {"Storno", vbCancel}};
    default: return {{"OK", vbOK}};
    }
}

// The widest a box may grow on the screen it opens on.
int ScreenLimit(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? std::max(320, screen->availableGeometry().width() - 80) : 1200;
}

// Title bars show the title with the window manager's buttons beside it; the
// box is made wide enough that the whole title fits.
int TitleWidth(const QString& title) { return QFontMetrics(TitleBarFont()).horizontalAdvance(title) + 140; }

// A word wider than a line cannot be wrapped at a blank; it gets break
// opportunities (zero-width spaces) so that it wraps instead of being cut.
QString BreakLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    QString out;
    QString word;
    auto flush = [&] {
        if (metrics.horizontalAdvance(word) > width) {
            QString piece;
            for (QChar c : word) {
                piece += c;
                if (metrics.horizontalAdvance(piece) > width - metrics.maxWidth()) {
                    out += piece + kBreak;
                    piece.clear();
                }
            }
            out += piece;
        } else {
            out += word;
        }
        word.clear();
    };
    for (QChar c : text) {
        if (c == ' ' || c == '\n') {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

// Puts a dialog in front of the current form; being modal, it keeps the
// keyboard focus while it is up (WatchWindowFocus). A box raised while no
// form is shown has no window to stand in front of: it stands above every
// window, or a topmost window (of this program, or of a second copy of it)
// could cover it and leave it unanswerable.
void StandAboveCurrentForm(QDialog& dialog) {
    WatchWindowFocus();
    Form* form = CurrentForm();
    if (!form || form->IsTopmost()) dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The box's text, in lines at the font's own line spacing. Users copy file
// paths out of error boxes, so the text can be selected as a label's can:
// dragged over with the mouse, a word double-clicked, Ctrl+A, copied with
// Ctrl+C or the context menu; a selection made with the mouse is also the
// primary selection of X11.
class BoxTextLabel : public QLabel {
public:
    explicit BoxTextLabel(QWidget* parent) : QLabel(parent) {
        setFocusPolicy(Qt::ClickFocus);
        setCursor(Qt::IBeamCursor);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return LinesHeight(FontLines(font()), static_cast<int>(Lines(width).size()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        const QRect area = contentsRect();
        const QStringList lines = Lines(area.width());
        const QRegion chosen = SelectedArea(area, lines);
        if (!chosen.isEmpty()) {
            for (const QRect& r : chosen) p.fillRect(r, palette().color(QPalette::Highlight));
            p.setClipRegion(chosen);
            p.setPen(palette().color(QPalette::HighlightedText));
            DrawLines(p, area, lines, Qt::AlignLeft);
            p.setClipRegion(QRegion(rect()) - chosen);
        }
        p.setPen(palette().color(foregroundRole()));
        DrawLines(p, area, lines, Qt::AlignLeft);
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
        anchor_ = cursor_ = PositionAt(e->position().toPoint());
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return QLabel::mouseMoveEvent(e);
        cursor_ = PositionAt(e->position().toPoint());
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(e);
        ToPrimarySelection();
    }
    // The word under the mouse: everything between blanks (a path without
    // blanks whole, with its quotes, however many lines it takes).
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QLabel::mouseDoubleClickEvent(e);
        const QString& t = text();
        const auto between = [](QChar c) { return c == u' ' || c == u'\n'; };
        anchor_ = cursor_ = PositionAt(e->position().toPoint());
        while (anchor_ > 0 && !between(t[anchor_ - 1])) --anchor_;
        while (cursor_ < t.size() && !between(t[cursor_])) ++cursor_;
        update();
        ToPrimarySelection();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy)) return Copy();
        if (e->matches(QKeySequence::SelectAll)) return SelectAll();
        // Return, Escape and the rest are the box's.
        QLabel::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu menu(this);
        QAction* copy = menu.addAction(QStringLiteral("&Kopírovat\t") +
                                       QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
        copy->setEnabled(anchor_ != cursor_);
        connect(copy, &QAction::triggered, this, [this] { Copy(); });
        QAction* all = menu.addAction(QStringLiteral("Vybrat vše\t") +
                                      QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
        connect(all, &QAction::triggered, this, [this] { SelectAll(); });
        menu.exec(e->globalPos());
    }

private:
    QStringList Lines(int width) const { return BreakLines(text(), fontMetrics(), width); }

    // Where each of `lines` begins in the text: they follow each other in it,
    // with a line feed, or the blanks dropped where a line was broken, between.
    std::vector<qsizetype> LineStarts(const QStringList& lines) const {
        const QString& t = text();
        std::vector<qsizetype> starts;
        qsizetype at = 0;
        for (const QString& line : lines) {
            if (!starts.empty()) {
                if (at < t.size() && t[at] == u'\n')
                    ++at;
                else
                    while (at < t.size() && (t[at] == u' ' || t[at] == kBreak)) ++at;
            }
            starts.push_back(at);
            at += line.size();
        }
        return starts;
    }

    // The place in the text nearest to `point`: its line, then the gap
    // between two characters of it nearest across.
    qsizetype PositionAt(QPoint point) const {
        const QRect area = contentsRect();
        const QStringList lines = Lines(area.width());
        const std::vector<qsizetype> starts = LineStarts(lines);
        const int spacing = std::max(1, FontLines(font()).spacing);
        const int i = std::clamp((point.y() - area.top()) / spacing, 0, static_cast<int>(lines.size()) - 1);
        const QString& line = lines[i];
        const QFontMetrics metrics = fontMetrics();
        const int x = point.x() - area.left();
        qsizetype column = 0;
        for (int left = 0; column < line.size(); ++column) {
            const int right = metrics.horizontalAdvance(line.left(column + 1));
            if (2 * x < left + right) break;
            left = right;
        }
        return starts[static_cast<std::size_t>(i)] + column;
    }

    // The rectangles of the selected parts of the lines; a line break within
    // the selection shows as a blank's width after its line.
    QRegion SelectedArea(const QRect& area, const QStringList& lines) const {
        const qsizetype from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
        QRegion chosen;
        if (from == to) return chosen;
        const std::vector<qsizetype> starts = LineStarts(lines);
        const QFontMetrics metrics = fontMetrics();
        const int spacing = FontLines(font()).spacing;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const QString& line = lines[i];
            const qsizetype start = starts[static_cast<std::size_t>(i)], end = start + line.size();
            const qsizetype a = std::max(from, start), b = std::min(to, end);
            const bool goesOn = to > end && i + 1 < static_cast<int>(lines.size());
            if (a > b || (a == b && !goesOn)) continue;
            const int left = metrics.horizontalAdvance(line.left(a - start));
            const int right = metrics.horizontalAdvance(line.left(b - start)) +
                              (goesOn ? metrics.horizontalAdvance(u' ') : 0);
            chosen += QRect(area.left() + left, area.top() + i * spacing, right - left, spacing);
        }
        return chosen;
    }

    QString Selected() const {
        return text().mid(std::min(anchor_, cursor_), std::abs(cursor_ - anchor_)).remove(kBreak);
    }
    void Copy() const {
        if (anchor_ != cursor_) QGuiApplication::clipboard()->setText(Selected());
    }
    void SelectAll() {
        anchor_ = 0;
        cursor_ = text().size();
        update();
    }
    void ToPrimarySelection() const {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (anchor_ != cursor_ && clipboard->supportsSelection()) clipboard->setText(Selected(), QClipboard::Selection);
    }

    qsizetype anchor_ = 0;  // where the selection began
    qsizetype cursor_ = 0;  // where it ends; the same: nothing selected
};

QWidget* CurrentFormWidget() {
    Form* form = CurrentForm();
    return form ? form->Widget() : nullptr;
}

}  // namespace

MessageDialog::MessageDialog(const std::string& prompt, int flags, const std::string& title, QWidget* parent)
    : QDialog(parent), flags_(flags) {
    // A title and a close box, as a message box has; nothing to minimise.
    setWindowFlags(Qt::Dialog);
    CloseButtonOnly(*this);
    setWindowTitle(BoxText(title));
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(16);
    grid->setContentsMargins(16, 16, 16, 12);

    int column = 0;
    if (IconOf(flags) != 0) {
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(IconFor(flags), nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        grid->addWidget(icon, 0, column++, Qt::AlignTop);
    }

    text_ = new BoxTextLabel(this);
    text_->setObjectName("text");
    text_->setTextFormat(Qt::PlainText);
    const QString shown = BoxText(prompt);
    const QFontMetrics metrics(text_->font());
    int longest = 0;
    for (const QString& line : shown.split('\n')) longest = std::max(longest, metrics.horizontalAdvance(line));
    const int iconRoom = column > 0 ? 64 : 0;
    const int limit = std::min(kBoxTextWidth, ScreenLimit(parent) - iconRoom - 48);
    const int width = std::clamp(std::max(longest + 2, TitleWidth(windowTitle()) - iconRoom - 32), 120,
                                 std::max(limit, 120));
    text_->setText(BreakLongWords(shown, metrics, width));
    text_->setWordWrap(true);
    text_->setFixedSize(width, text_->heightForWidth(width));
    grid->addWidget(text_, 0, column);

    auto* box = new QDialogButtonBox(this);
    box->setCenterButtons(true);
    const auto made = ButtonsFor(flags);
    for (const auto& [caption, code] : made) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        box->addButton(button, QDialogButtonBox::ActionRole);
        buttons_.emplace_back(button, code);
        const int answer = code;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            result_ = answer;
            done(answer);
        });
    }
    grid->addWidget(box, 1, 0, 1, column + 1);

    const std::size_t def = static_cast<std::size_t>(DefaultButtonOf(flags) / 256);
    QPushButton* focused = buttons_[def < buttons_.size() ? def : 0].first;
    focused->setDefault(true);
    focused->setFocus();
    result_ = buttons_.front().second;
}

QString MessageDialog::Text() const { return text_->text().remove(kBreak); }

void MessageDialog::reject() {
    // Escape and the close box answer Cancel where there is one; a box with
    // only OK closes with OK; a box that asks (Yes/No, Abort/Retry/Ignore)
    // needs one of its buttons.
    for (const auto& [button, code] : buttons_)
        if (code == vbCancel) {
            result_ = code;
            return done(code);
        }
    if (buttons_.size() == 1) {
        result_ = buttons_.front().second;
        done(result_);
    }
}

int QtMessageBoxes::Show(const std::string& prompt, int flags, const std::string& title) {
    MessageDialog box(prompt, flags, title, CurrentFormWidget());
    StandAboveCurrentForm(box);
    box.exec();
    return box.Result();
}

std::optional<std::string> QtMessageBoxes::Input(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText) {
    QInputDialog dialog(CurrentFormWidget());
    dialog.setWindowTitle(BoxText(title));
    dialog.setLabelText(BoxText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    dialog.setMinimumWidth(std::min(TitleWidth(dialog.windowTitle()), ScreenLimit(dialog.parentWidget())));
    // Of the size its prompt and title need, as a box is; its layout (made
    // when it is first measured) would set its own least and greatest size.
    const QSize size = dialog.sizeHint().expandedTo(dialog.minimumSize());
    if (QLayout* layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setFixedSize(size);
    CloseButtonOnly(dialog);
    StandAboveCurrentForm(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace forms
