#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace dun7::test {

// Acts on modal windows as they come up, one step per appearance, while the code under test
// sits in a modal loop. A step that leaves its window open is not run again for that window.
// A window that is still up a few seconds after the last step is rejected and the script
// marked stuck, so a fault shows as a failure instead of a hang.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript() {
        timer_.setInterval(5);
        idle_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    ModalScript& then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }

    bool finished() const { return steps_.empty(); }
    bool stuck() const { return stuck_; }
    int ran() const { return ran_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) idle_.restart();
        if (modal && idle_.isValid() && idle_.elapsed() > kStuckAfterMs) {
            stuck_ = true;
            idle_.restart();
            current_ = nullptr;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->hide();
            }
            return;
        }
        if (current_ && current_->isVisible()) return;
        current_ = nullptr;
        if (!modal || steps_.empty()) return;
        // An operator acts on a window that has come up and taken the focus; on a busy machine
        // that is a while after it became modal. A window that never becomes active is acted
        // on all the same after a second.
        if (modal != arriving_) {
            arriving_ = modal;
            arrival_.start();
        }
        if (!modal->isActiveWindow() && arrival_.elapsed() < kActivationWaitMs) return;
        arriving_ = nullptr;
        idle_.restart();
        Step step = std::move(steps_.front());
        steps_.pop_front();
        current_ = modal;
        ++ran_;
        step(modal);
        if (current_ && !current_->isVisible()) current_ = nullptr;
    }

    static constexpr int kStuckAfterMs = 3000;
    static constexpr int kActivationWaitMs = 1000;

    QTimer timer_;
    QElapsedTimer idle_;
    bool stuck_ = false;
    std::deque<Step> steps_;
    QWidget* current_ = nullptr;
    QWidget* arriving_ = nullptr;  // the modal window waited for, since arrival_
    QElapsedTimer arrival_;
    int ran_ = 0;
};

}  // namespace dun7::test
