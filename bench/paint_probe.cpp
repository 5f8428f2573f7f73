// A Qt generic plugin for start-up timing. Loaded into any Qt program with
//   QT_PLUGIN_PATH=<build>/bench/plugins QT_QPA_GENERIC_PLUGINS=paintprobe
// it waits for the first paint of a window, lets that paint finish, writes the wall-clock
// time (CLOCK_REALTIME, nanoseconds) to the file named by VELMORA_PAINT_PROBE_OUT and ends the
// process at once, so that the program under test needs no change.
#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

class PaintProbe : public QObject {
public:
    explicit PaintProbe(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            // Runs when the event loop is back, after the paint and its flush to the screen.
            QTimer::singleShot(0, [] { Report(); });
        }
        return false;
    }

private:
    static void Report()
    {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        if (const char* path = std::getenv("VELMORA_PAINT_PROBE_OUT")) {
            if (FILE* file = std::fopen(path, "w")) {
                std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fclose(file);
            }
        }
        ::_exit(0);
    }

    bool m_seen = false;
};

}  // namespace

class PaintProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "paint_probe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("paintprobe"), Qt::CaseInsensitive) == 0 ? new PaintProbe(this) : nullptr;
    }
};

#include "paint_probe.moc"
