#pragma once

#include "catalogue.h"
#include "line_sink.h"
#include "queue_events.h"

namespace ringqueue {

// Takes what a program says, a message at a time, before it is put into
// words; each face words the messages in its own way.
class MessageSink {
public:
    MessageSink() = default;
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;
    MessageSink(MessageSink&&) = delete;
    MessageSink& operator=(MessageSink&&) = delete;
    virtual ~MessageSink() = default;

    virtual void message(const Message& said) = 0;
};

// What queue-demo says for each event: "Vlozeno N" or "Nelze ulozit N" for a
// put, "Vybrano N" or "Nelze vybrat" for a get, and for a report nothing
// without storage, "Fronta je prazdna" when empty, otherwise the count line
// and every slot's value in storage order.
void sayPut(const PutEvent& put, MessageSink& out);
void sayGet(const GetEvent& got, MessageSink& out);
void sayReport(const ReportEvent& report, MessageSink& out);

// Adds `said` in words to `out`: its phrase's text in `language`, each
// `{0}` and `{1}` replaced by that number in plain decimal.
void word(const Message& said, Language language, TextLine& out);

// Words every message in Czech and hands the line on: the programs' own
// output.
class CzechLines final : public MessageSink {
public:
    explicit CzechLines(LineSink& destination) : out(destination) {}
    void message(const Message& said) override;

private:
    LineSink& out;
};

} // namespace ringqueue
