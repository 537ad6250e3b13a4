#pragma once
// The programming and reading transfers: the state machines that write the
// configuration into the module frame by frame and read it back, with the
// 6-second time-out. The engine talks to a port interface and to the packet
// collector, and tells its owner (the main window, or a command-line tool)
// what to show through callbacks, so the same code runs behind the window,
// in tests against a scripted port, and against the module emulator.
//
// Nothing thrown inside the receive path leaves the engine: a failed write,
// a lost line or a short answer ends the transfer with a log line, idle
// buttons, a stopped timer and a port that the next click opens afresh.

#include "Udecl.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class TComDataPacket;
class TTransferPort;

// What the engine asks of its owner.
struct TTransferCallbacks {
    // TrimMessageLog, then add the line to the log; returns the new line's index.
    std::function<int(const QString& line)> AddLogLine;
    // Replace the log line at this index (the progress line).
    std::function<void(int index, const QString& line)> ReplaceLogLine;
    // true: busy cursor, "programuj" and "Odczyt ustawień." disabled;
    // false: default cursor, both buttons enabled.
    std::function<void(bool busy)> SetBusy;
    // The image now holds what the module sent: ImageToSettings, ShowSettings
    // and the rules of ChBFlags_0, _2, _1 and _3, in that order.
    std::function<void()> ImageRead;
};

// Which transfer a TTransferEnd or a progress report is about.
enum class TTransferKind { Programming, Reading };

// How a transfer ended.
enum class TTransferOutcome {
    Done,        // programming acknowledged to the end, or a read's whole answer taken
    NoAnswer,    // the 6-second time-out
    LineLost,    // the port lost its line (adapter pulled out, terminal closed)
    SendFailed,  // a write inside the transfer failed (or another step of the receive path)
    ShortAnswer, // the read's end came with fewer bytes than an image needs
};

// What a finished read does with the module's image.
enum class TReadUse {
    Load,      // into the engine's image, then the ImageRead callback ("Odczyt ustawień.")
    ImageOnly, // only into TTransferEnd::Image: the engine's image and the callback are left alone
};

// The log line of a read whose settings reached the screen: said by the
// reading transfer and by every command that shows a module's image read
// otherwise (a comparison's "Wczytaj z modułu").
inline QString SettingsLoadedLine() {
    return QStringLiteral("zaladowane ustawienia z eprom");
}

// Told by TTransferEngine::TransferEnded once per transfer that ends.
struct TTransferEnd {
    TTransferKind Kind = TTransferKind::Programming;
    TTransferOutcome Outcome = TTransferOutcome::Done;
    QString Message;          // the log line that told the end, in the window's words
    bool ChecksumBad = false; // a read done whose image fails the module's checksum
    QString Warning;          // the log line that said so
    TDeviceImage Image{};     // a read done: the module's image as read (bytes 1700.. zero)
};

class TTransferEngine final : public QObject {
    Q_OBJECT
public:
    static constexpr int Timer1IntervalMs = 6000;
    static constexpr int FirstFrameSize = 25;
    static constexpr int FrameSize = 45;
    static constexpr int LastFrameLimit = 1153;   // past it, the last frame has gone out
    static constexpr int ReadAnswerMinimum = 1701; // lead byte + 1700 image bytes
    static constexpr int ReadImageBytes = 1700;
    static constexpr int ProgrammedBytes = 1195;   // image bytes 0..1194 go to the module
    static constexpr int ReadAnswerBytes = ReadAnswerMinimum + 2; // with the final "*1"

    explicit TTransferEngine(TTransferPort& port, TComDataPacket& packet,
                             TDeviceImage& image = DeviceImage, QObject* parent = nullptr);

    void SetCallbacks(TTransferCallbacks callbacks) { m_callbacks = std::move(callbacks); }

    // The click on "programuj" after the window has checked what programming
    // refuses (model/Refusals.h) and run StoreSettings and SettingsToImage:
    // busy, open the port, send "*2*1", state 1, start the timer. If opening or writing fails the
    // buttons and the cursor come back, nothing else changes, and the
    // VelotarError is rethrown for the window's error box.
    void StartProgramming(const QString& portName);
    // The click on "Odczyt ustawień.": close, name and open the port, send
    // "*3*1", state 2, start the timer. A port that cannot be opened leaves
    // the read state and the timer as they were; the error is rethrown.
    // With TReadUse::ImageOnly the image goes only to TransferEnded: a read
    // for a comparison or a backup leaves the window and its image alone.
    void StartReading(const QString& portName, TReadUse use = TReadUse::Load);

    // The receive handler: the programming branch, then the reading branch.
    void ComDataPacket2CustomStop(const QByteArray& Str);
    // The time-out: ends both transfers.
    void Timer1Timer();
    // "*0", size image bytes from ImageOffset, "*1"; advances ImageOffset,
    // writes the frame and starts the timer.
    void SendDataFrame(int size);
    void AddReceivedByte(Byte b);
    // Image bytes 0..1699 := received bytes 1..1700, the rest 0; empties the
    // store. Needs at least 1701 received bytes (throws otherwise).
    void ReceivedBytesToImage();

    // The port lost its line (connect TComPort::LineError here).
    void LineLost(const QString& message);
    // The collector caught a failure in the receive path.
    void ReceiveFailed(const QString& message);

    // The image programming sends (bytes 0..1194) and a loading read fills.
    TDeviceImage& Image() { return m_image; }

    // Tests only: a shorter time-out than the module's 6 seconds.
    void SetTimer1IntervalForTests(int ms) { Timer1.setInterval(ms); }

    // The transfer states, as the window and the tests read them.
    int ProgramState = 0;   // 0 idle, 1 "*2*1" sent, 2 frames going out, 3 last frame sent
    int ImageOffset = 0;    // next image byte to send
    int FrameCount = 0;     // 45-byte frames sent
    QString ProgressMarks;  // "##" per 45-byte frame
    int ProgressLine = -1;  // log index of the progress line
    int ReadState = 0;      // 0 idle, 2 collecting the module's answer
    QByteArray ReceivedBytes;
    QTimer Timer1;

signals:
    // A transfer has ended, told after the engine has finished with it (the
    // log line added, the timer and the busy state settled). Emitted from
    // inside the receive path or the timer: a listener that starts another
    // transfer does so through a queued call. Not emitted when a start
    // fails (StartProgramming/StartReading throw instead) or when a read is
    // restarted by a second click.
    void TransferEnded(const TTransferEnd& end);
    // How far a transfer has come: for programming the image bytes the
    // module has acknowledged of 1195, for reading the bytes received of
    // the 1703 an answer has.
    void TransferProgress(TTransferKind kind, int done, int total);

private:
    bool ProgrammingBranch(const QByteArray& Str);
    void ReadingBranch(const QByteArray& Str);
    void StartTimer1();
    void StartClean();
    void EndWithFailure(const QString& message, TTransferOutcome outcome);
    void TellEnded(TTransferKind kind, TTransferOutcome outcome, const QString& message);
    TDeviceImage& ReadTarget() { return m_readUse == TReadUse::Load ? m_image : m_readImage; }
    int Log(const QString& line);
    void SetBusy(bool busy);

    TTransferPort& m_port;
    TComDataPacket& m_packet;
    TDeviceImage& m_image;
    TTransferCallbacks m_callbacks;
    TReadUse m_readUse = TReadUse::Load;
    TDeviceImage m_readImage{}; // where an ImageOnly read lands
};
