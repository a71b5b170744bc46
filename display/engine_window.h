#pragma once

#include "display/view.h"
#include "platform/messages.h"
#include "platform/module.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace glancer::display {

/// The window of the class "vrnVAPI". It shows one document, in the view for its kind.
class EngineWindow final : public QWidget, public Receiver, private ViewHost {
public:
    explicit EngineWindow(QWidget* parent);
    ~EngineWindow() override;

    intptr_t receive(const Message& message) override;

private:
    const ViewerOptions& options() const override { return m_options; }
    const ui::Resources& resources() const override { return m_resources; }
    void showPage(int page, int pageCount, const QString& name) override;
    void showProblem(const QString& text = {}) override;
    void viewMember(Temporary file, const std::string& title) override;

    /// Null when the view lacks the ability, or there is no view.
    template <typename Ability>
    Ability* as() const
    {
        return dynamic_cast<Ability*>(m_view.get());
    }

    bool open(const OpenRequest& request);
    void loadMore();
    void finishLoading();
    void stopLoading(int percent);
    void offerToCancelLoading();
    bool launch();
    bool print();
    bool turnPage(int step);
    bool askForZoom(Zoomable& view);

    // protocol.cpp
    bool dispatch(const Message& message);
    bool onDocument(const Message& message);
    bool onUncompress(const Message& message);
    bool onEdit(const Message& message);
    bool onPrint(const Message& message);
    bool onLaunch(const Message& message);
    bool onSheet(const Message& message);
    bool onView(const Message& message);
    bool onOptions(const Message& message);

    // context_menu.cpp
    void contextMenuEvent(QContextMenuEvent* event) override;
    std::optional<bool> commandState(int id) const;
    void runCommand(int id);

    Module m_resourceModule;
    ui::Resources m_resources;
    ViewerOptions m_options{};
    Source m_source{};
    Path m_original; ///< the file that the person opened, before any conversion
    QLabel* m_problem;
    std::unique_ptr<View> m_view;
    bool m_openedWithoutMemory = false;
    QTimer m_loading;
    QElapsedTimer m_loadingTime;
    QPointer<QWidget> m_converting; ///< the dialog that offers to cancel a slow load
    std::tuple<int, int, QString> m_shownPage;
};

} // namespace glancer::display
