#pragma once
// The main window's one view: a scrolling area holding the tab control with the three pages.
#include <QRect>
#include <QScrollArea>

#include <array>

class QTabBar;

namespace orvalen {

class PageBase;

class CKsnReportWriterView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int TabRowHeight = 25;

    explicit CKsnReportWriterView(QWidget* parent = nullptr);

    // Page 0 title page, 1 image selection page, 2 details page; null for other indexes.
    PageBase* GetPage(int index) const;

    QWidget* TabControl() const { return Tabs; }
    QTabBar* TabBar() const { return Bar; }
    int CurrentTab() const { return Current; }
    bool PagesReady() const { return Ready; }
    QRect PageRect(int index) const { return PageRects.at(index); }
    // The size that shows the largest page whole, tab row included.
    QSize PagesExtent() const;

    // Selects a tab as a click on it would (leave and enter protocol).
    void SelectTab(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnTabChanged(int index);
    void LeaveTab(int index);
    void EnterTab(int index);
    void LayoutCurrentPage();
    void SetScrollRange(int pageIndex);

    std::array<PageBase*, 3> Pages{};
    QWidget* Content = nullptr;    // sized to the scroll range
    QWidget* Tabs = nullptr;       // the tab control, id 1600
    QTabBar* Bar = nullptr;
    std::array<QRect, 3> PageRects{};
    bool Ready = false;            // PagesReady
    int Current = 0;               // CurrentTab
};

} // namespace orvalen
