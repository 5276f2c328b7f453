/*
 * Keeps dialogs as plain records in memory, so that a test can look at them and answer them
 * without a screen. CreateDialog appends a record and its procedure and runs WM_INITDIALOG at
 * once; the engine's later calls find the record by handle and change it, while SendToDialog
 * passes a test's message to the stored procedure. Handles are positions in the list plus one, so
 * records are not removed one by one, only all together by ResetDialogs.
 */
#include "TestDialog.h"

namespace testplatform
{

namespace
{

// The two vectors run in parallel: procedures[i] belongs to dialogs[i], so both must grow
// together.
struct DialogState
{
    std::vector<DialogRecord> dialogs;
    std::vector<platform::DialogProc> procedures;
    bool available = true;
};

DialogState& D()
{
    static DialogState state;
    return state;
}

// The live record of a handle; null for 0, unknown or destroyed dialogs.
DialogRecord* Find(platform::DialogHandle dialog)
{
    DialogState& d = D();
    if (dialog == 0 || dialog > d.dialogs.size())
        return nullptr;
    // Handle 1 is the record at index 0, which leaves 0 free to mean no dialog.
    DialogRecord& record = d.dialogs[dialog - 1];
    return record.destroyed ? nullptr : &record;
}

} // namespace

const std::vector<DialogRecord>& Dialogs()
{
    return D().dialogs;
}

void ResetDialogs()
{
    D() = DialogState();
}

void SetDialogsAvailable(bool available)
{
    D().available = available;
}

bool SendToDialog(platform::DialogHandle dialog, std::uint32_t message, platform::WParam wParam,
                  platform::LParam lParam)
{
    if (Find(dialog) == nullptr)
        return false;
    return D().procedures[dialog - 1](dialog, message, wParam, lParam);
}

} // namespace testplatform

namespace platform
{

DialogHandle CreateDialog(const DialogTemplate& dialogTemplate, DialogProc procedure)
{
    testplatform::DialogState& d = testplatform::D();
    if (!d.available || procedure == nullptr)
        return 0;
    testplatform::DialogRecord record;
    record.layout = dialogTemplate;
    record.title = dialogTemplate.title ? dialogTemplate.title : "";
    // The text was copied into the record's own string above; the caller's pointer is dropped
    // because it may not outlive this call.
    record.layout.title = nullptr;
    d.dialogs.push_back(record);
    d.procedures.push_back(procedure);
    const DialogHandle handle = d.dialogs.size();
    // Set before the procedure runs, which may already fill the list through SendDlgItemMessage.
    d.dialogs.back().handle = handle;
    const bool answer = procedure(handle, WM_INITDIALOG, 0, 0);
    // Looked up again by index: the procedure may have made another dialog, and the vector's
    // growth would leave an earlier reference dangling.
    d.dialogs[handle - 1].initAnswer = answer;
    return handle;
}

void ShowDialog(DialogHandle dialog)
{
    if (testplatform::DialogRecord* record = testplatform::Find(dialog))
        record->shown = true;
}

LResult SendDlgItemMessage(DialogHandle dialog, int item, std::uint32_t message, WParam wParam, LParam lParam)
{
    testplatform::DialogRecord* record = testplatform::Find(dialog);
    if (record == nullptr || item != record->layout.listId)
        return LB_ERR;
    const LResult count = static_cast<LResult>(record->lines.size());
    switch (message)
    {
    case LB_ADDSTRING:
    {
        const char* text = reinterpret_cast<const char*>(lParam);
        record->lines.push_back(text ? text : "");
        // The count was taken before the line was added, so it is the new line's index: 0 for the
        // first.
        return count;
    }
    case LB_SETCURSEL:
        // An index past the end selects nothing and fails.
        if (static_cast<LResult>(wParam) >= count)
        {
            record->selection = -1;
            return LB_ERR;
        }
        record->selection = static_cast<int>(wParam);
        return record->selection;
    case LB_GETCOUNT:
        return count;
    default:
        return LB_ERR;
    }
}

void DestroyDialog(DialogHandle dialog)
{
    if (testplatform::DialogRecord* record = testplatform::Find(dialog))
    {
        // Only marked, so a test can still read the lines, and later handles keep their positions.
        record->destroyed = true;
        record->shown = false;
    }
}

} // namespace platform
