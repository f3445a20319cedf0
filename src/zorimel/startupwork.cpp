#include "startupwork.h"

#include "fonts.h"
#include "formpictures.h"
#include "startupphases.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTimerEvent>

StartUpWork::StartUpWork(QWidget *window, Mode mode) : QObject(window), root(window)
{
    if (mode == Mode::Immediate) {
        fonts::applySymbolFontFallbacks(root);
        done = true;
        return;
    }
    fullSymbols = fonts::installSymbolFontSubstitutes();
    qApp->installEventFilter(this);
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // The game window's own captions: the menu may be up already.
        if ((qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) && w->window() == root)
            captions << w;
    }
}

void StartUpWork::startWhenIdle()
{
    if (!done)
        idleTimer.start(0, this);
}

bool StartUpWork::isUnderRoot(const QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    for (const QWidget *w = static_cast<const QWidget *>(object); w; w = w->parentWidget()) {
        if (w == root)
            return true;
    }
    return false;
}

bool StartUpWork::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PolishRequest && isUnderRoot(watched))
        return true;
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() != root && isUnderRoot(watched)) {
        if (!idleTimer.isActive())
            startupphases::mark("menu painted");
        startSlices();
    }
    return false;
}

void StartUpWork::startSlices()
{
    idleTimer.stop();
    qApp->removeEventFilter(this);
    if (done)
        return;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    // Children first: a parent's polish would polish every child it still
    // has in one go, too long for one slice. The other windows are polished
    // when they first show, as the toolkit does (settling them, below,
    // polishes what their layouts look at).
    for (int i = all.size() - 1; i >= 0; --i) {
        if (all.at(i)->window() == root)
            widgets << all.at(i);
    }
    // The pictures inside the window when it opens (those outside wait until
    // their panel slides in).
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->window() == root && !formpictures::pending(label).isEmpty() && label->isVisibleTo(root)
            && root->rect().intersects(QRect(label->mapTo(root, QPoint(0, 0)), label->size())))
            pictures << label;
    }
    // Every widget, those of the other windows too, in the order the
    // toolkit settles them; and the texts that lay out as they settle.
    for (QWidget *w : qAsConst(all)) {
        unsettled << w;
        auto *text = qobject_cast<QTextEdit *>(w);
        if (text && text->viewport()->testAttribute(Qt::WA_PendingResizeEvent))
            documents << text->document();
    }
    sliceTimer.start(0, this);
}

void StartUpWork::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == idleTimer.timerId()) {
        // Polish requests still queued are set aside with the others.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        startSlices();
        return;
    }
    if (event->timerId() != sliceTimer.timerId())
        return;
    QElapsedTimer slice;
    slice.start();
    constexpr qint64 budgetNs = sliceBudgetMs * qint64(1000000);
    bool more = true;
    int stepsDone = 0;
    qint64 longestStepNs = 0;
    // A new step starts only if one as long as the longest so far still
    // fits in the slice.
    while (more && slice.nsecsElapsed() + longestStepNs < budgetNs) {
        // A picture's decoding can take most of a slice: it gets one of its
        // own.
        const bool decoding = decodingNext();
        if (decoding && stepsDone > 0)
            break;
        const qint64 stepStartNs = slice.nsecsElapsed();
        more = step();
        ++stepsDone;
        longestStepNs = qMax(longestStepNs, slice.nsecsElapsed() - stepStartNs);
        if (decoding)
            break;
    }
    ++sliceCount;
    longestSliceNs = qMax(longestSliceNs, slice.nsecsElapsed());
    if (!more) {
        sliceTimer.stop();
        // Marked whether the report is on or not: a watcher sees the moment.
        const QByteArray report = QStringLiteral("deferred start-up work done (%1 slices, longest %2 ms)")
                                      .arg(sliceCount).arg(longestSliceNs / 1e6, 0, 'f', 1).toUtf8();
        startupphases::mark(report.constData());
    }
}

void StartUpWork::finish()
{
    if (done)
        return;
    qApp->removeEventFilter(this);
    if (widgets.isEmpty())
        startSlices();
    while (step()) {
    }
    sliceTimer.stop();
    startupphases::mark("deferred start-up work finished at once");
}

bool StartUpWork::decodingNext() const
{
    if (nextCaption < captions.size() || nextWidget < widgets.size())
        return false;
    if (nextPicture < pictures.size())
        return true;
    return nextDocument >= documents.size() && nextTextPiece < textPieces.size()
           && textPieces.at(nextTextPiece).picture.isImageFormat();
}

// The pieces of the document's layout that cost most the first time: its
// pictures' decoding, and each block's fonts (the first look-up of a font,
// and of the fonts that stand in for its missing characters, takes
// milliseconds; the layout finds them in the toolkit's caches afterwards).
void StartUpWork::listTextPieces(QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                textPieces << TextPiece{document, it.fragment().position(), it.fragment().charFormat()};
        }
        textPieces << TextPiece{document, block.position(), QTextCharFormat()};
    }
}

void StartUpWork::prepareText(const TextPiece &piece)
{
    QTextDocument *document = piece.document;
    if (!document)
        return;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    if (piece.picture.isImageFormat()) {
        // Decodes the picture and keeps it among the document's resources,
        // where the layout finds it.
        if (QTextObjectInterface *handler = layout->handlerForObject(QTextFormat::ImageObject))
            handler->intrinsicSize(document, piece.position, piece.picture);
        return;
    }
    const QTextBlock block = document->findBlock(piece.position);
    QTextLayout shaped(block.text(), document->defaultFont(), layout->paintDevice());
    shaped.setFormats(block.textFormats());
    shaped.beginLayout();
    for (QTextLine line = shaped.createLine(); line.isValid(); line = shaped.createLine())
        line.setLineWidth(1e6);
    shaped.endLayout();
}

// Delivers the move and resize events held back for a widget that has
// never been shown, as the toolkit does the first time anything in its
// window is rendered (QWidget::render), with its repaints held meanwhile.
void StartUpWork::settle(QWidget *widget)
{
    const bool updates = widget->updatesEnabled();
    widget->setAttribute(Qt::WA_UpdatesDisabled, true);
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent moved(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &moved);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resized);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    widget->setAttribute(Qt::WA_UpdatesDisabled, !updates);
}

bool StartUpWork::step()
{
    if (done)
        return false;
    if (nextCaption < captions.size()) {
        if (QWidget *w = captions.at(nextCaption++))
            fonts::rewriteSymbolCaption(w, fullSymbols);
        return true;
    }
    if (nextWidget < widgets.size()) {
        if (QWidget *w = widgets.at(nextWidget++))
            w->ensurePolished();
        return true;
    }
    if (nextPicture < pictures.size()) {
        if (QLabel *label = pictures.at(nextPicture++))
            formpictures::decodeNow(label);
        return true;
    }
    if (nextDocument < documents.size()) {
        if (QTextDocument *document = documents.at(nextDocument++))
            listTextPieces(document);
        return true;
    }
    if (nextTextPiece < textPieces.size()) {
        prepareText(textPieces.at(nextTextPiece++));
        return true;
    }
    if (nextUnsettled < unsettled.size()) {
        if (QWidget *w = unsettled.at(nextUnsettled++))
            settle(w);
        return true;
    }
    captions.clear();
    widgets.clear();
    pictures.clear();
    documents.clear();
    textPieces.clear();
    unsettled.clear();
    done = true;
    return false;
}
