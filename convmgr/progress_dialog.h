#pragma once

#include "convmgr/core/manager.h"
#include "platform/ui/dialog.h"

namespace glancer::convmgr {

/// Stands in front of its owner during a conversion. A document's has a bar, and a picture's an animation.
class ProgressDialog final : public ui::Dialog, public Receiver {
public:
    ProgressDialog(const ui::Resources& resources, const ConvertRequest& request, const Description& description);

    ConvertStatus run(const Work& work);
    intptr_t receive(const Message& message) override;

private:
    void unhandled(int id, ui::Notice notice) override;
    void stop(ConvertStatus status);
    void showPercentage(int percentage);
    void animate();

    ui::Resources m_resources;
    WindowProcedure* m_hook;
    bool m_isPicture;
    int m_animationStep = 0;
    std::optional<ConvertStatus> m_usersChoice;
    Mailbox m_mailbox{"dlg_cm", *this}; ///< for the engines' broadcasts
};

} // namespace glancer::convmgr
