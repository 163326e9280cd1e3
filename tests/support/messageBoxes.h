#pragma once
// Answers the program's message boxes in tests: while an answerer lives,
// every box is built and laid out as for the user, recorded, and answered
// without a modal show. Answers are taken from the queue given (the last
// one repeats), or computed by a function of the box.
#include "pages/base/messageForm.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace jovtest {

struct RecordedMessageBox
{
    TMessageFormRequest request;
    QString caption;   // the box's caption
    bool markupBox = false;
    int result = mrNone;
};

class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(std::vector<int> answers = {mrOk})
        : m_answers(std::move(answers))
    {
        m_previous = setMessageFormHook([this](TmessageForm &box, const TMessageFormRequest &request) {
            RecordedMessageBox record;
            record.request = request;
            record.caption = box.Caption();
            record.markupBox = dynamic_cast<THTMLmessageForm *>(&box) != nullptr;
            if (m_answerWith)
                record.result = m_answerWith(box);
            else if (m_answers.empty())
                record.result = mrCancel;
            else
                record.result = m_answers[std::min(m_next++, m_answers.size() - 1)];
            m_boxes.append(record);
            return record.result;
        });
    }
    // Answers each box with what the function returns (it may drive the box).
    explicit MessageBoxAnswerer(std::function<int(TmessageForm &)> answerWith)
        : MessageBoxAnswerer(std::vector<int>{})
    {
        m_answerWith = std::move(answerWith);
    }
    ~MessageBoxAnswerer() { setMessageFormHook(std::move(m_previous)); }
    MessageBoxAnswerer(const MessageBoxAnswerer &) = delete;
    MessageBoxAnswerer &operator=(const MessageBoxAnswerer &) = delete;

    const QList<RecordedMessageBox> &boxes() const { return m_boxes; }
    int count() const { return int(m_boxes.size()); }
    const RecordedMessageBox &last() const { return m_boxes.last(); }

private:
    std::vector<int> m_answers;
    size_t m_next = 0;
    std::function<int(TmessageForm &)> m_answerWith;
    QList<RecordedMessageBox> m_boxes;
    TMessageFormHook m_previous;
};

} // namespace jovtest
