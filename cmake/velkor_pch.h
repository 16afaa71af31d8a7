// Qt headers used across the system, compiled once.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTcpServer>
#include <vector>
#include <string>
#include <memory>
#include <functional>
#include <stdexcept>
