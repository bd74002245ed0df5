/*
 * Builds a QIcon whose image is made only when it is first needed. deferredIcon stores the factory
 * in a shared DeferredIconSource and wraps it in a DeferredIconEngine. Each drawing or query
 * method asks the source for the icon, which runs the factory once and caches the result. Clones
 * share the same source, so all copies of the icon use one made image.
 */
#include "editor/deferred_icon.h"

#include <QIconEngine>
#include <memory>
#include <optional>
#include <utility>

namespace dun7 {

namespace {

struct DeferredIconSource {
    std::function<QIcon()> make;
    std::optional<QIcon> made;

    const QIcon& icon() {
        // The first call runs make; later calls return the cached icon.
        if (!made) made = make();
        return *made;
    }
};

class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::shared_ptr<DeferredIconSource> source)
        : source_(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        source_->icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Passes the device pixel scale on to QIcon::pixmap.
        return source_->icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return source_->icon().availableSizes(mode, state);
    }
    QString iconName() override { return source_->icon().name(); }
    // Before the icon is made this reports non-null, so a null check never triggers the factory;
    // afterwards it reports the made icon's nullness.
    bool isNull() override { return source_->made && source_->made->isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // The clone shares source_, so the factory still runs at most once across copies.
    QIconEngine* clone() const override { return new DeferredIconEngine(source_); }

private:
    std::shared_ptr<DeferredIconSource> source_;
};

}  // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    auto source = std::make_shared<DeferredIconSource>();
    source->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(source)));
}

}  // namespace dun7
