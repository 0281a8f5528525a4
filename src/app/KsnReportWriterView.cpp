#include "app/KsnReportWriterView.h"

#include "TextIds.h"
#include "app/KsnReportWriterApp.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>

namespace orvalen {

CKsnReportWriterView::CKsnReportWriterView(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName("view");
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);

    Content = new QWidget;
    Content->setObjectName("viewContent");
    Tabs = new QWidget(Content);
    Tabs->setObjectName("tabControl1600");
    Tabs->setGeometry(0, 0, 1200, 900);

    Bar = new QTabBar(Tabs);
    Bar->setObjectName("tabBar");
    Bar->setExpanding(false);
    Bar->setStyleSheet(QStringLiteral("QTabBar::tab { width: 160px; height: 21px; }"));
    Bar->setGeometry(0, 0, 1200, TabRowHeight);

    auto* title = new TitleDlg(Tabs);
    auto* imageSelect = new ImageSelectDlg(Tabs);
    auto* details = new DetailsDlg(Tabs);
    // The details page browses the rows the image selection page builds.
    details->SetInspectionRows(&imageSelect->Rows());
    Pages = {title, imageSelect, details};
    const int titles[3] = {ids::TitlePage, ids::ImageSelect, ids::InspectionData};
    for (int i = 0; i < 3; ++i) {
        PageRects[i] = QRect(QPoint(0, 0), Pages[i]->size());
        Bar->insertTab(i, LoadLocalString(titles[i]));
        Pages[i]->hide();
    }
    // The tab control holds the pages: never narrower than the widest, or its right edge would be
    // cut off even when scrolled to.
    const QSize extent = PagesExtent();
    Tabs->resize(Tabs->size().expandedTo(extent));
    Bar->resize(Tabs->width(), TabRowHeight);
    setWidget(Content);

    Pages[0]->show();
    Ready = true;
    LayoutCurrentPage();
    SetScrollRange(1);
    connect(Bar, &QTabBar::currentChanged, this, &CKsnReportWriterView::OnTabChanged);

    // The desktop's keys for the next and previous tab, from wherever the focus is in the window;
    // both ends wrap around.
    const struct {
        QKeySequence Keys;
        int Step;
    } steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& step : steps) {
        auto* shortcut = new QShortcut(step.Keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int by = step.Step;
        connect(shortcut, &QShortcut::activated, this, [this, by] { SelectTab((Current + by + 3) % 3); });
    }
}

PageBase* CKsnReportWriterView::GetPage(int index) const
{
    return index >= 0 && index < 3 ? Pages[index] : nullptr;
}

void CKsnReportWriterView::SelectTab(int index)
{
    Bar->setCurrentIndex(index);
}

void CKsnReportWriterView::OnTabChanged(int index)
{
    // The tab bar reports the change after it happened; the page left is still Current.
    if (index == Current || index < 0 || index > 2)
        return;
    LeaveTab(Current);
    EnterTab(index);
}

void CKsnReportWriterView::LeaveTab(int index)
{
    Pages[index]->LeavePage();
    Pages[index]->hide();
}

void CKsnReportWriterView::EnterTab(int index)
{
    Current = index;
    Pages[index]->setFocus();
    Pages[index]->EnterPage();
    LayoutCurrentPage();
    Pages[index]->show();
    SetScrollRange(index);
}

void CKsnReportWriterView::LayoutCurrentPage()
{
    const int index = Bar->currentIndex() < 0 ? 0 : Bar->currentIndex();
    QRect area = QRect(QPoint(0, 0), Tabs->size());
    area.setTop(area.top() + TabRowHeight);
    Pages[index]->setGeometry(area);
}

QSize CKsnReportWriterView::PagesExtent() const
{
    QSize extent;
    for (const QRect& r : PageRects)
        extent = extent.expandedTo(QSize(r.right() + 1, r.bottom() + 1 + TabRowHeight));
    return extent;
}

void CKsnReportWriterView::SetScrollRange(int pageIndex)
{
    const QRect& r = PageRects[pageIndex];
    Content->resize(std::max(r.right() + 1, viewport()->width()),
                    std::max(r.bottom() + 1 + TabRowHeight, viewport()->height()));
}

void CKsnReportWriterView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (!Ready)
        return;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // The tab control grows with the view but never shrinks below its start size.
    const QSize view = viewport()->size();
    const QSize grown(std::max(Tabs->width(), view.width()), std::max(Tabs->height(), view.height()));
    if (grown != Tabs->size()) {
        Tabs->resize(grown);
        Bar->resize(grown.width(), TabRowHeight);
    }
    SetScrollRange(Current);
}

} // namespace orvalen
