// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A stand-in file manager for the tests: owns org.freedesktop.FileManager1 on the
// session bus and appends the arguments of every ShowItems call to a file.
//   krevona_fm1_stub RECORD_FILE
// Prints "ready" once the name is owned. Each call is recorded as the URIs, one per line,
// then "startup=<id>" and an empty line.
#include <cstdio>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>

namespace {

class FileManagerStub : public QDBusVirtualObject {
 public:
  explicit FileManagerStub(QString record) : record_(std::move(record)) {}

  QString introspect(const QString& /*path*/) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.FileManager1\">"
        "<method name=\"ShowItems\"><arg type=\"as\" direction=\"in\"/>"
        "<arg type=\"s\" direction=\"in\"/></method></interface>");
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QLatin1String("org.freedesktop.FileManager1") ||
        message.member() != QLatin1String("ShowItems"))
      return false;
    const QList<QVariant> args = message.arguments();
    QFile out(record_);
    if (args.size() == 2 && out.open(QIODevice::Append)) {
      for (const QString& uri : args[0].toStringList()) out.write(uri.toUtf8() + '\n');
      out.write("startup=" + args[1].toString().toUtf8() + "\n\n");
    }
    out.close();
    connection.send(message.createReply());
    return true;
  }

 private:
  QString record_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  QDBusConnection bus = QDBusConnection::sessionBus();
  FileManagerStub stub(QString::fromLocal8Bit(argv[1]));
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &stub) ||
      !bus.registerService(QStringLiteral("org.freedesktop.FileManager1"))) {
    std::fprintf(stderr, "cannot own org.freedesktop.FileManager1\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
