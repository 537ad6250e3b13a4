#pragma once
// Jobs over one transfer engine, for the faces that need more than the
// single transfer of a click: read the module's image without loading it
// anywhere, program a given image, back the module up before programming,
// and read it back after programming so that the caller can verify it.
//
// The runner drives an engine that its owner (the window, the command line)
// already created and wired to its port and collector; it adds no protocol
// of its own. The engine's log lines still go wherever the owner's callbacks
// send them, so each face reports the course of a job in the window's words.
// Comparing what was sent with what came back is the caller's business: the
// runner hands over both images.

#include "TTransferEngine.h"
#include "Udecl.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The steps a job is made of.
enum class TRunStep {
    Backup,      // reading the module before programming it
    Programming, // sending the image
    ReadBack,    // reading the module after programming, for verification
    Reading,     // reading the module for the caller
};

// What a job ended with.
struct TRunResult {
    bool Ok = false;
    TRunStep Step = TRunStep::Reading; // the last step run: the failed one when !Ok
    // Why the job failed: the engine's log line, the serial layer's error
    // (a port that cannot be opened) or the reason the backup was not saved.
    QString Message;
    // The outcome of the transfer that failed; none when a transfer could
    // not start or the backup could not be saved.
    std::optional<TTransferOutcome> Outcome;
    // What the installer should check, in Polish, below Message (as the
    // window shows it): for a port that cannot be opened, what its error
    // means; for a lost line, its common reasons. Empty otherwise.
    QString Explanation;
    bool Programmed = false;            // the module acknowledged the whole image
    TDeviceImage Sent{};                // the image programmed (programming jobs)
    std::optional<TDeviceImage> Backup; // the module's image before programming
    std::optional<TDeviceImage> Image;  // the module's image: read, or read back
    bool ChecksumBad = false;           // Image fails the module's checksum
    QString Warning;                    // the engine's line that said so
};

// A programming job.
struct TProgramJob {
    TDeviceImage Image{}; // bytes 0..1194 go to the module
    bool Verify = false;  // read the module back afterwards into TRunResult::Image
    // When set, the module is read first and its image handed here before
    // anything is programmed. An empty answer means the backup is kept; a
    // text is the reason it was not, and the job ends without programming.
    std::function<QString(const TDeviceImage& backup)> Backup;
};

class TTransferRunner final : public QObject {
    Q_OBJECT
public:
    explicit TTransferRunner(TTransferEngine& engine, QObject* parent = nullptr);

    // True from a job's start until its Finished has been emitted.
    bool Running() const { return m_running; }

    // Reads the module's image into TRunResult::Image. The engine's own
    // image, the ImageRead callback and so the window's settings are left
    // alone. False (nothing sent) while a job or a transfer runs.
    bool ReadImage(const QString& portName);
    // Backup read (if asked), programming, read-back (if asked). False
    // (nothing sent) while a job or a transfer runs.
    bool Program(const QString& portName, TProgramJob job);

signals:
    void StepStarted(TRunStep step);
    // 0..100 within the step.
    void Progress(TRunStep step, int percent);
    // Once per started job, always from the event loop (never from inside
    // the receive path or the start call), so the receiver may show a
    // dialog or start the next job.
    void Finished(const TRunResult& result);

private:
    bool LineBusy() const;
    void Start(const QString& portName, TRunStep first);
    void Begin(TRunStep step);
    void TransferEnded(const TTransferEnd& end);
    void TransferProgress(TTransferKind kind, int done, int total);
    void Continue(const TTransferEnd& end);
    void Fail(const QString& message, std::optional<TTransferOutcome> outcome,
              const QString& explanation = {});
    void Finish();
    TTransferKind KindOf(TRunStep step) const;

    TTransferEngine& m_engine;
    bool m_running = false;
    bool m_waiting = false; // a transfer of the current step runs in the engine
    QString m_portName;
    TRunStep m_step = TRunStep::Reading;
    TProgramJob m_job;
    TRunResult m_result;
};
