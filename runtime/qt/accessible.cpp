// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "fonts.h"
#include "runtime/spoken.h"
#include "runtime/hittest.h"
#include "units.h"
#include "widgets.h"
#include "window.h"

namespace smk::qt {

namespace {

// A label or a picture: painted by its window, so it has no widget of its own. A choice offers the
// press action, which clicks it, and is focused while the keyboard's selection is on it.
class GraphicalAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GraphicalAccessible(ScreenWindow* w, int control) : w_(w), control_(control) {}
    bool isValid() const override { return w_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return w_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(w_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return qstr(spokenName(w_->liveScreen(), control_));
        if (t == QAccessible::Description) {
            // The selected choice with its whole question the first time its question is reached, alone
            // when moving within it; any other with its whole question.
            const bool alone = w_->choosing() && w_->selected() == control_ && !w_->hearing().whole(control_);
            return qstr(spokenDescription(w_->liveScreen(), control_, !alone));
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect r = w_->rectOf(control_);
        return QRect(w_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        // A word to choose is pressed like a button, and is spoken with its description (the question
        // it answers) as a button is; screen readers leave out a plain label's description. A picture,
        // to choose or not, is a graphic; one to choose offers the press action.
        switch (readerRole(w_->liveScreen().def(), control_)) {
        case ReaderRole::Picture: return QAccessible::Graphic;
        case ReaderRole::Choice:
            return w_->liveScreen().def().control(control_).kind == Kind::Image ? QAccessible::Graphic : QAccessible::Button;
        default: return QAccessible::StaticText;
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // Nothing on a page that is not shown is showing.
        s.invisible = !w_->liveScreen().state(control_).visible || !w_->isVisible();
        if (choice()) {
            // A choice whose question is done leaves the selection.
            s.focusable = selectable(w_->liveScreen(), control_);
            s.focused = w_->choosing() && w_->selected() == control_;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface && choice() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // --- the press action of a choice ---
    QStringList actionNames() const override { return choice() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString& name) override {
        if (choice() && name == pressAction()) w_->pressChoice(control_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool choice() const { return w_->liveScreen().def().control(control_).Choice > 0; }

    ScreenWindow* w_;
    int control_;
};

// The window: its widgets as Qt knows them, then its visible labels and pictures in stored order.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(ScreenWindow* w) : QAccessibleWidget(w, QAccessible::Window), w_(w) {
        const Screen& s = w->liveScreen();
        ids_.assign(s.def().controls.size(), 0);
        for (std::size_t i = 0; i < s.def().controls.size(); ++i)
            heard_.push_back(heard(static_cast<int>(i)));
    }
    // The page's description is what it tells the child to do.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return qstr(spokenInstruction(w_->liveScreen()));
        return QAccessibleWidget::text(t);
    }

    // Tells clients what changed on the page since they last heard of it: a label or picture that
    // came or went is added to or removed from the page and its showing state changes; a new caption
    // or picture changes its name; a new description (a table's cell filled) its description; a new
    // instruction changes the page's description. A change to one control can change what is said of
    // another, so every control is compared.
    void changed() {
        const Screen& s = w_->liveScreen();
        for (int i = 0; s.holds(i); ++i) changed(i, heard(i));
    }
    ~WindowAccessible() override {
        for (auto id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(graphical().size()); }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) return QAccessibleWidget::child(index);
        const auto g = graphical();
        const auto k = static_cast<std::size_t>(index - widgets);
        return k < g.size() ? interfaceOf(g[k]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int widgets = QAccessibleWidget::childCount();
        const auto g = graphical();
        for (std::size_t k = 0; k < g.size(); ++k)
            if (ids_[static_cast<std::size_t>(g[k])] && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(g[k])]) == child)
                return widgets + static_cast<int>(k);
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = w_->mapFromGlobal(QPoint(x, y));
        const int i = hitTest(w_->liveScreen(), twipsAt(local.x(), w_->scale()), twipsAt(local.y(), w_->scale()));
        if (i < 0) return nullptr;
        if (QWidget* widget = w_->widget(i)) return QAccessible::queryAccessibleInterface(widget);
        return interfaceOf(i);
    }

    QAccessibleInterface* focusChild() const override {
        if (w_->choosing()) return interfaceOf(w_->selected());
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface* interfaceOf(int control) const {
        auto& id = ids_[static_cast<std::size_t>(control)];
        if (!id) id = QAccessible::registerAccessibleInterface(new GraphicalAccessible(w_, control));
        return QAccessible::accessibleInterface(id);
    }

private:
    struct Heard {
        bool visible;
        std::u16string name, description;
    };
    Heard heard(int control) const {
        const Screen& s = w_->liveScreen();
        return {inReadersTree(s, control), spokenName(s, control), spokenDescription(s, control)};
    }

    void changed(int control, Heard now) {
        const Screen& s = w_->liveScreen();
        Heard& was = heard_[static_cast<std::size_t>(control)];
        if (now.visible == was.visible && now.name == was.name && now.description == was.description) return;
        const Kind kind = s.def().control(control).kind;
        const bool graphical = kind == Kind::Label || kind == Kind::Image;
        const bool shown = w_->isVisible();
        if (graphical && shown) {
            QAccessibleInterface* iface = interfaceOf(control);
            if (now.visible != was.visible) {
                QAccessibleEvent tree(iface, now.visible ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&tree);
                QAccessibleEvent showing(iface, now.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                QAccessible::updateAccessibility(&showing);
            }
            if (now.visible && (now.name != was.name || now.visible != was.visible)) {
                QAccessibleEvent e(iface, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
            if (now.visible && now.description != was.description) {
                QAccessibleEvent e(iface, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&e);
            }
        } else if (QWidget* w = w_->widget(control); w && now.name != was.name) {
            w->setAccessibleName(qstr(now.name));
        }
        if (s.def().control(control).Instruction && shown) {
            QAccessibleEvent e(w_, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&e);
        }
        was = std::move(now);
    }

    std::vector<int> graphical() const {
        std::vector<int> v;
        const Screen& s = w_->liveScreen();
        for (int i = 0; s.holds(i); ++i)
            if (listedForReaders(s, i)) v.push_back(i);
        return v;
    }

    ScreenWindow* w_;
    mutable std::vector<QAccessible::Id> ids_;
    std::vector<Heard> heard_;  // each control as clients last heard of it
};

// Watches a field for clients: each edit becomes the text removed and inserted, each move of the
// caret a caret event.
class FieldWatcher : public QObject {
public:
    explicit FieldWatcher(Field* f) : QObject(f), f_(f), text_(f->text()), cursor_(f->cursorPosition()) {
        connect(f, &Field::textChanged, this, [this](const QString& t) { edited(t); });
        f->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::FocusIn:
            // After the field has handled the event.
            QMetaObject::invokeMethod(this, [this] { moved(); }, Qt::QueuedConnection);
            break;
        default: break;
        }
        return false;
    }

private:
    void edited(const QString& now) {
        if (!QAccessible::isActive()) {
            text_ = now;
            return;
        }
        int head = 0;
        const int shortest = static_cast<int>(std::min(text_.size(), now.size()));
        while (head < shortest && text_[head] == now[head]) ++head;
        int tail = 0;
        while (tail < shortest - head && text_[text_.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
        const QString removed = text_.mid(head, text_.size() - head - tail);
        const QString inserted = now.mid(head, now.size() - head - tail);
        text_ = now;
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent e(f_, head, removed);
            QAccessible::updateAccessibility(&e);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent e(f_, head, inserted);
            QAccessible::updateAccessibility(&e);
        }
        moved();
    }
    void moved() {
        if (f_->cursorPosition() == cursor_) return;
        cursor_ = f_->cursorPosition();
        if (!QAccessible::isActive()) return;
        QAccessibleTextCursorEvent e(f_, cursor_);
        QAccessible::updateAccessibility(&e);
    }

    Field* f_;
    QString text_;
    int cursor_;
};

// A text field: an editable text whose value and text are what the child typed.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(Field* f) : QAccessibleWidget(f, QAccessible::EditableText), f_(f) { new FieldWatcher(f); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return f_->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        return s;
    }

    // --- text ---
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || f_->selectedText().isEmpty()) return;
        const int len = static_cast<int>(f_->selectedText().size());
        const int c = f_->cursorPosition();
        // The caret is at one end of the selection; the text there tells which.
        const QString t = f_->text();
        if (c + len <= t.size() && t.mid(c, len) == f_->selectedText()) *start = c, *end = c + len;
        else *start = c - len, *end = c;
    }
    int selectionCount() const override { return f_->selectedText().isEmpty() ? 0 : 1; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { f_->setSelection(f_->cursorPosition(), 0); }
    void setSelection(int, int start, int end) override { f_->setSelection(start, end - start); }
    int cursorPosition() const override { return f_->cursorPosition(); }
    void setCursorPosition(int position) override { f_->setSelection(position, 0); }
    QString text(int start, int end) const override { return f_->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(f_->text().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return QString();
    }

    // --- editable text ---
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        f_->setSelection(start, end - start);
        f_->insert(typable(text));
    }

private:
    Field* f_;
};

// What the program says (the words the voice would say: the instruction of a page as it opens, a
// verdict, a completed pair) as screen readers hear it: a notification that appears anew with each
// utterance, which a screen reader speaks as it appears, wherever its focus is. It shows nothing.
class Announcer : public QAccessibleInterface {
public:
    explicit Announcer(ProgramWindow* w) : w_(w) {}
    bool isValid() const override { return w_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return w_->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(w_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? words_ : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(w_->mapToGlobal(QPoint(0, 0)), QSize(0, 0)); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = words_.isEmpty() || !w_->isVisible();
        return s;
    }

    // Says `words`: the last words go, the new ones appear. Empty words leave it silent and hidden.
    void say(const QString& words) {
        if (!words_.isEmpty()) {
            QAccessibleEvent gone(this, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&gone);
        }
        words_ = words;
        if (words_.isEmpty()) return;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    ProgramWindow* w_;
    QString words_;
};

// The program window: its description is the shown page's instruction, so that a screen reader
// speaks the task with the window's title. Its children are its pages, then the announcer.
class ProgramAccessible : public QAccessibleWidget {
public:
    explicit ProgramAccessible(ProgramWindow* w)
        : QAccessibleWidget(w, QAccessible::Window), w_(w),
          announcer_(QAccessible::registerAccessibleInterface(new Announcer(w))) {}
    ~ProgramAccessible() override { QAccessible::deleteAccessibleInterface(announcer_); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) return w_->page() ? qstr(spokenInstruction(w_->page()->liveScreen())) : QString();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        return index == QAccessibleWidget::childCount() ? announcer() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == announcer() ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(child);
    }
    Announcer* announcer() const { return static_cast<Announcer*>(QAccessible::accessibleInterface(announcer_)); }

private:
    ProgramWindow* w_;
    QAccessible::Id announcer_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* w = qobject_cast<ProgramWindow*>(object)) return new ProgramAccessible(w);
    if (auto* w = qobject_cast<ScreenWindow*>(object)) return new WindowAccessible(w);
    if (auto* f = qobject_cast<Field*>(object)) return new FieldAccessible(f);
    return nullptr;
}

}  // namespace

void pageChanged(ScreenWindow* page) {
    if (!QAccessible::isActive()) return;
    if (auto* w = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(page))) w->changed();
}

void pageShown(ProgramWindow* window) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent e(window, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

void say(ProgramWindow* window, const QString& words) {
    if (!QAccessible::isActive()) return;
    // At once: what a choice did is heard before the selection moves on, and what the selection then
    // says follows it (a screen reader queues both; the next key stops them).
    if (auto* w = dynamic_cast<ProgramAccessible*>(QAccessible::queryAccessibleInterface(window))) w->announcer()->say(words);
}

void tellReaders(ScreenWindow* page, const QString& words) {
    if (auto* w = qobject_cast<ProgramWindow*>(page->window())) say(w, words);
}

void announceSelection(ScreenWindow* window, int control) {
    if (!QAccessible::isActive() || control < 0) return;
    auto* w = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
    if (!w) return;
    QAccessibleEvent focus(w->interfaceOf(control), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

}  // namespace smk::qt
