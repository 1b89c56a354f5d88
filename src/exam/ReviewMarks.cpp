/*
 * Applies each change to marked_ first, then writes it to the bank. While the bank is in step, one
 * row is written. Once a write has failed, the whole set is written with replace, so the first
 * later write that succeeds catches the bank up.
 */
#include "exam/ReviewMarks.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/ReviewMarkTable.h"

namespace exam {

std::optional<QString> ReviewMarks::set(qlonglong id, bool marked) {
    if (marked)
        marked_.insert(id);
    else
        marked_.erase(id);
    try {
        data::Connection bank = data::Connection::open();
        if (unstored_)
            data::review_marks::replace(bank, exam_, marked_);
        else
            data::review_marks::set(bank, exam_, id, marked);
        unstored_ = false;
    } catch (const data::BankError& error) {
        unstored_ = true;
        // told_ is never reset, so one ReviewMarks object returns the message once; later refusals
        // return nothing.
        if (!told_) {
            told_ = true;
            return QStringLiteral("The marks for review cannot be stored in the question bank:\n"
                                  "%1\n\nThey are kept until this exam ends.")
                .arg(error.userMessage());
        }
    }
    return std::nullopt;
}

} // namespace exam
