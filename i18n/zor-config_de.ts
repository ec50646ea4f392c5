<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ErrorCodeForm</name>
    <message>
        <source>Error Code List</source>
        <translation>Fehlercodeliste</translation>
    </message>
    <message>
        <source>SDERROR</source>
        <translation>SDERROR</translation>
    </message>
    <message>
        <source>EEPROMERROR</source>
        <translation>EEPROMERROR</translation>
    </message>
    <message>
        <source>CFGERROR</source>
        <translation>CFGERROR</translation>
    </message>
    <message>
        <source>VOLTAGE_ERROR</source>
        <translation>VOLTAGE_ERROR</translation>
    </message>
    <message>
        <source>VOLTAGE_ERROR1</source>
        <translation>VOLTAGE_ERROR1</translation>
    </message>
    <message>
        <source>IMU_OVER</source>
        <translation>IMU_OVER</translation>
    </message>
    <message>
        <source>CFGERRORA</source>
        <translation>CFGERRORA</translation>
    </message>
    <message>
        <source>CFGERRORB</source>
        <translation>CFGERRORB</translation>
    </message>
    <message>
        <source>CFGWRITEERROR</source>
        <translation>CFGWRITEERROR</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Fehlercode</translation>
    </message>
    <message>
        <source>Error Name</source>
        <translation>Fehlername</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Abhilfe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>KivAppDoredazid</name>
    <message>
        <source>Application Doredazid System</source>
        <translation>Doredazid-Hilfesystem</translation>
    </message>
    <message>
        <source>the configure file can not open..</source>
        <translation>Die Hilfedatei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>parse error at line %1, column %2:
%3
</source>
        <translation>Lesefehler in Zeile %1, Spalte %2:
%3
</translation>
    </message>
</context>
<context>
    <name>KivBackup</name>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the simulated controller could not open a pseudo-terminal</source>
        <translation>der simulierte Controller konnte kein Pseudo-Terminal öffnen</translation>
    </message>
    <message>
        <source>%1 could not be opened (%2; serial ports need membership of the group &quot;dialout&quot;)</source>
        <translation>%1 konnte nicht geöffnet werden (%2; serielle Schnittstellen erfordern die Mitgliedschaft in der Gruppe „dialout“)</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>looking for the controller</source>
        <translation>suche den Controller</translation>
    </message>
    <message>
        <source>no controller answered within %1 s</source>
        <translation>kein Controller hat innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <source>no controller answered within %1 s; %2</source>
        <translation>kein Controller hat innerhalb von %1 s geantwortet; %2</translation>
    </message>
    <message>
        <source>the controller asks for a firmware upgrade; upgrade its firmware first</source>
        <translation>der Controller verlangt ein Firmware-Update; zuerst seine Firmware aktualisieren</translation>
    </message>
    <message>
        <source>controller found on %1; reading its parameters</source>
        <translation>Controller an %1 gefunden; lese seine Parameter</translation>
    </message>
    <message>
        <source>the controller stopped answering while its parameters were read</source>
        <translation>der Controller antwortete nicht mehr, während seine Parameter gelesen wurden</translation>
    </message>
    <message>
        <source>the controller stopped answering</source>
        <translation>der Controller antwortet nicht mehr</translation>
    </message>
    <message>
        <source>another copy of zor-config is running</source>
        <translation>eine andere Instanz von zor-config läuft bereits</translation>
    </message>
    <message>
        <source>writing %1</source>
        <translation>schreibe %1</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>backup complete</source>
        <translation>Sicherung abgeschlossen</translation>
    </message>
    <message>
        <source>reading %1</source>
        <translation>lese %1</translation>
    </message>
    <message>
        <source>%1 is not a settings file: %2</source>
        <translation>%1 ist keine Einstellungsdatei: %2</translation>
    </message>
    <message>
        <source>writing the settings to the controller</source>
        <translation>schreibe die Einstellungen in den Controller</translation>
    </message>
    <message>
        <source>the file holds no coefficient tables; the controller keeps its own</source>
        <translation>die Datei enthält keine Koeffiziententabellen; der Controller behält seine eigenen</translation>
    </message>
    <message>
        <source>reading the settings back</source>
        <translation>lese die Einstellungen zur Kontrolle zurück</translation>
    </message>
    <message>
        <source>the controller holds other values than the file in: %1</source>
        <translation>der Controller enthält andere Werte als die Datei in: %1</translation>
    </message>
    <message>
        <source>restore complete: the controller holds the file&apos;s settings</source>
        <translation>Wiederherstellung abgeschlossen: der Controller enthält die Einstellungen der Datei</translation>
    </message>
</context>
<context>
    <name>KivCheckPage</name>
    <message>
        <source>SYSTEM CHECK</source>
        <translation>SYSTEMPRÜFUNG</translation>
    </message>
    <message>
        <source>WIZARD STEP 8/8</source>
        <translation>ASSISTENT SCHRITT 8/8</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>ZURÜCK</translation>
    </message>
    <message>
        <source>FINISH</source>
        <translation>FERTIG</translation>
    </message>
</context>
<context>
    <name>KivConfigPage</name>
    <message>
        <source>BACK</source>
        <translation>ZURÜCK</translation>
    </message>
    <message>
        <source>DEFAULT</source>
        <translation>STANDARD</translation>
    </message>
    <message>
        <source>Show the controller&apos;s current values again</source>
        <translation>Die aktuellen Werte des Controllers wieder anzeigen</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
</context>
<context>
    <name>KivEnginePage</name>
    <message>
        <source>ENGINE</source>
        <translation>MOTOR</translation>
    </message>
    <message>
        <source>WIZARD STEP 6/8</source>
        <translation>ASSISTENT SCHRITT 6/8</translation>
    </message>
    <message>
        <source>Working Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>Tx Control</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Govenor control</source>
        <translation>Drehzahlregler</translation>
    </message>
    <message>
        <source>For Electric Motor</source>
        <translation>Für Elektromotor</translation>
    </message>
    <message>
        <source>For Gas/Nitro Engine</source>
        <translation>Für Benzin-/Nitromotor</translation>
    </message>
    <message>
        <source>Throttle Servo Working Range</source>
        <translation>Arbeitsbereich des Gasservos</translation>
    </message>
    <message>
        <source>SET-MAX</source>
        <translation>SET-MAX</translation>
    </message>
    <message>
        <source>SET-IDEL</source>
        <translation>SET-LEERLAUF</translation>
    </message>
    <message>
        <source>SET-STOP</source>
        <translation>SET-STOPP</translation>
    </message>
    <message>
        <source>TEST</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>Magnetic Speed Sensor Check</source>
        <translation>Prüfung des magnetischen Drehzahlsensors</translation>
    </message>
    <message>
        <source>Rotor/Engine Speed</source>
        <translation>Rotor-/Motordrehzahl</translation>
    </message>
    <message>
        <source>Rotor RPM</source>
        <translation>Rotor U/min</translation>
    </message>
    <message>
        <source>Gear Ratio</source>
        <translation>Untersetzung</translation>
    </message>
    <message>
        <source>Engine RPM</source>
        <translation>Motor U/min</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>Sensor signal OK</source>
        <translation>Sensorsignal in Ordnung</translation>
    </message>
    <message>
        <source>No sensor signal</source>
        <translation>Kein Sensorsignal</translation>
    </message>
</context>
<context>
    <name>KivFlybarlessPage</name>
    <message>
        <source>FLYBARLESS</source>
        <translation>FLYBARLESS</translation>
    </message>
    <message>
        <source>WIZARD STEP 3/8</source>
        <translation>ASSISTENT SCHRITT 3/8</translation>
    </message>
    <message>
        <source>Flybarless</source>
        <translation>Flybarless</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Reaction Speed</source>
        <translation>Reaktion</translation>
    </message>
    <message>
        <source>AILE</source>
        <translation>ROLL</translation>
    </message>
    <message>
        <source>ELEV</source>
        <translation>NICK</translation>
    </message>
    <message>
        <source>With flybarless off, the swashplate page takes the aileron and elevator mixes instead.</source>
        <translation>Ist Flybarless aus, nimmt die Taumelscheibenseite stattdessen die Roll- und Nick-Mischer auf.</translation>
    </message>
</context>
<context>
    <name>KivFormAutoPilot</name>
    <message>
        <source>AUTOPILOT</source>
        <translation>AUTOPILOT</translation>
    </message>
    <message>
        <source>AutoPilot</source>
        <translation>Autopilot</translation>
    </message>
    <message>
        <source>Front/Back</source>
        <translation>Längs</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Quer</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Basic Parameters</source>
        <translation>Grundparameter</translation>
    </message>
    <message>
        <source>High Frequency Gain(HFG)</source>
        <translation>HF-Verstärkung (HFG)</translation>
    </message>
    <message>
        <source>Advance Parameters</source>
        <translation>Erweiterte Parameter</translation>
    </message>
    <message>
        <source>Low Frequency Gain(LFG)</source>
        <translation>NF-Verstärkung (LFG)</translation>
    </message>
    <message>
        <source>AVD Ratio (ADR)</source>
        <translation>AVD-Verhältnis (ADR)</translation>
    </message>
    <message>
        <source>IFD Ratio  (IDR)</source>
        <translation>IFD-Verhältnis (IDR)</translation>
    </message>
    <message>
        <source>Oscillation Filter(Hz)</source>
        <translation>Schwingungsfilter (Hz)</translation>
    </message>
    <message>
        <source>MAX Speed</source>
        <translation>Max. Geschwindigkeit</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>MAX Accelerate</source>
        <translation>Max. Beschleunigung</translation>
    </message>
    <message>
        <source>m/s^2</source>
        <translation>m/s²</translation>
    </message>
</context>
<context>
    <name>KivFormCenterSet</name>
    <message>
        <source>ENHANCED FAILED-SAFE</source>
        <translation>ERWEITERTES FAILSAFE</translation>
    </message>
    <message>
        <source>You have to do Tx Calibration before setting here!</source>
        <translation>Vor dieser Einstellung muss der Sender kalibriert werden!</translation>
    </message>
    <message>
        <source>TX Center Position</source>
        <translation>Mittelstellung des Senders</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Gas</translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Elevator</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>Heck</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>current position</source>
        <translation>aktuelle Stellung</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>Copy the current stick positions into the confirmed centres and write them</source>
        <translation>Die aktuellen Knüppelstellungen als bestätigte Mitten übernehmen und schreiben</translation>
    </message>
    <message>
        <source>The controller cannot use the current stick positions</source>
        <translation>Der Controller kann die aktuellen Knüppelstellungen nicht verwenden</translation>
    </message>
    <message>
        <source>I have confirmed the TX center position</source>
        <translation>Ich habe die Mittelstellung des Senders bestätigt</translation>
    </message>
    <message>
        <source>Please set this carefully, otherwise enhanced failed-safe function would not working as we designed. You will not be able to use Go-Home feature if the Tx center position setting has not been confirmed.</source>
        <translation>Bitte sorgfältig einstellen, sonst arbeitet das erweiterte Failsafe nicht wie vorgesehen. Ohne bestätigte Mittelstellung des Senders ist die Go-Home-Funktion nicht verfügbar.</translation>
    </message>
    <message>
        <source>Enhanced Failed-Safe Methods</source>
        <translation>Verfahren des erweiterten Failsafe</translation>
    </message>
    <message>
        <source>Hovering</source>
        <translation>Schweben</translation>
    </message>
    <message>
        <source>Go-Home (Return to Home)</source>
        <translation>Go-Home (Heimkehr)</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>KivFormFirmwareUpdate</name>
    <message>
        <source>The release description could not be loaded from the firmware server.</source>
        <translation>Die Release-Beschreibung konnte nicht vom Firmware-Server geladen werden.</translation>
    </message>
    <message>
        <source>A release description may be at most 64 KiB.</source>
        <translation>Eine Release-Beschreibung darf höchstens 64 KiB groß sein.</translation>
    </message>
    <message>
        <source>The firmware image could not be loaded from the firmware server.</source>
        <translation>Das Firmware-Abbild konnte nicht vom Firmware-Server geladen werden.</translation>
    </message>
    <message>
        <source>A firmware image may be at most 2 MiB.</source>
        <translation>Ein Firmware-Abbild darf höchstens 2 MiB groß sein.</translation>
    </message>
    <message>
        <source>Press Network Refresh to try again.</source>
        <translation>Mit „Netzwerk aktualisieren“ erneut versuchen.</translation>
    </message>
    <message>
        <source>The release description on the firmware server is incomplete: it does not say which firmware to load.</source>
        <translation>Die Release-Beschreibung auf dem Firmware-Server ist unvollständig: Sie nennt keine zu ladende Firmware.</translation>
    </message>
    <message>
        <source>The controller refused a block of the image; the transfer stopped.</source>
        <translation>Der Controller hat einen Block des Abbilds abgelehnt; die Übertragung wurde angehalten.</translation>
    </message>
    <message>
        <source>The controller&apos;s loader did not answer. Power-cycle the Zor One (unplug it and plug it in again), then press Network Refresh to start over, or CANCEL.</source>
        <translation>Der Bootloader des Controllers antwortet nicht. Die Zor One aus- und wieder einschalten (abziehen und wieder anstecken), dann mit „Netzwerk aktualisieren“ neu beginnen oder ABBRECHEN.</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Step 1</source>
        <translation>Schritt 1</translation>
    </message>
    <message>
        <source>Zor One to PC connection</source>
        <translation>Verbindung Zor One – PC</translation>
    </message>
    <message>
        <source>Your current version</source>
        <translation>Ihre aktuelle Version</translation>
    </message>
    <message>
        <source>KIV server</source>
        <translation>KIV-Server</translation>
    </message>
    <message>
        <source>Latest version</source>
        <translation>Neueste Version</translation>
    </message>
    <message>
        <source>Firmware loaded</source>
        <translation>Firmware geladen</translation>
    </message>
    <message>
        <source>Network Refresh</source>
        <translation>Netzwerk aktualisieren</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Schritt 2</translation>
    </message>
    <message>
        <source>Zor One loader prepared</source>
        <translation>Bootloader der Zor One bereit</translation>
    </message>
    <message>
        <source>Firmware upgrade finished</source>
        <translation>Firmware-Update abgeschlossen</translation>
    </message>
    <message>
        <source>UPGRADE</source>
        <translation>AKTUALISIEREN</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>UpgradeManager</source>
        <translation>Update-Verwaltung</translation>
    </message>
    <message>
        <source>The server&apos;s firmware image is empty; it cannot be loaded.</source>
        <translation>Das Firmware-Abbild des Servers ist leer; es kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>The controller&apos;s settings could not be saved; the upgrade did not start.</source>
        <translation>Die Einstellungen des Controllers konnten nicht gesichert werden; das Update wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>The controller&apos;s settings could not be saved before the upgrade (%1). Nothing was sent.</source>
        <translation>Die Einstellungen des Controllers konnten vor dem Update nicht gesichert werden (%1). Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Einstellungen gesichert in %1</translation>
    </message>
    <message>
        <source>Update Warnning</source>
        <translation>Update-Warnung</translation>
    </message>
    <message>
        <source>please power cycle Zor one</source>
        <translation>Bitte die Zor One aus- und wieder einschalten</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>update Interrupt.</source>
        <translation>Update abgebrochen.</translation>
    </message>
    <message>
        <source>loader</source>
        <translation>Bootloader</translation>
    </message>
    <message>
        <source>The Zor One waits in its loader (an earlier upgrade did not finish): load the firmware again.</source>
        <translation>Die Zor One wartet in ihrem Bootloader (ein früheres Update wurde nicht beendet): Firmware erneut laden.</translation>
    </message>
    <message>
        <source>The release description places the firmware on %1, not on the firmware server %2: the image is not loaded from there.</source>
        <translation>Die Versionsbeschreibung nennt %1 als Ort der Firmware, nicht den Firmware-Server %2: Von dort wird die Firmware nicht geladen.</translation>
    </message>
</context>
<context>
    <name>KivFormGimbal</name>
    <message>
        <source>GIMBAL</source>
        <translation>GIMBAL</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Servo Travel Limit</source>
        <translation>Servoweg-Begrenzung</translation>
    </message>
    <message>
        <source>Control Gain</source>
        <translation>Regelverstärkung</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Direction of the correction: NORM or REV</source>
        <translation>Richtung der Korrektur: NORM oder REV</translation>
    </message>
</context>
<context>
    <name>KivFormInternalUpgrade</name>
    <message>
        <source>Local Upgrade</source>
        <translation>Update aus Datei</translation>
    </message>
    <message>
        <source>Firmware image file:</source>
        <translation>Firmware-Abbilddatei:</translation>
    </message>
    <message>
        <source>UPDATE HEX</source>
        <translation>HEX AKTUALISIEREN</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>AKTUALISIEREN</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>SCHLIESSEN</translation>
    </message>
    <message>
        <source>update Interrupt.</source>
        <translation>Update abgebrochen.</translation>
    </message>
    <message>
        <source>The controller refused a block of the image; the transfer stopped. Power-cycle the Zor One and try again.</source>
        <translation>Der Controller hat einen Block des Abbilds abgelehnt; die Übertragung wurde angehalten. Die Zor One aus- und wieder einschalten und es erneut versuchen.</translation>
    </message>
    <message>
        <source>The controller&apos;s loader did not answer. Power-cycle the Zor One (unplug it and plug it in again), then press UPDATE to try again, or CLOSE.</source>
        <translation>Der Bootloader des Controllers antwortet nicht. Die Zor One aus- und wieder einschalten (abziehen und wieder anstecken), dann mit AKTUALISIEREN erneut versuchen oder SCHLIESSEN.</translation>
    </message>
    <message>
        <source>HEX (*.bin)</source>
        <translation>HEX (*.bin)</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2</source>
        <translation>Die Datei %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is empty: it holds no firmware.</source>
        <translation>Die Datei %1 ist leer: sie enthält keine Firmware.</translation>
    </message>
    <message>
        <source>The file %1 is larger than 2 MiB: it is no firmware image of the Zor One.</source>
        <translation>Die Datei %1 ist größer als 2 MiB: sie ist kein Firmware-Abbild der Zor One.</translation>
    </message>
    <message>
        <source>The controller&apos;s settings could not be saved before the upgrade (%1). Nothing was sent.</source>
        <translation>Die Einstellungen des Controllers konnten vor dem Update nicht gesichert werden (%1). Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Update Warnning</source>
        <translation>Update-Warnung</translation>
    </message>
    <message>
        <source>please power cycle Zor one</source>
        <translation>Bitte die Zor One aus- und wieder einschalten</translation>
    </message>
    <message>
        <source>Settings saved to %1</source>
        <translation>Einstellungen gesichert in %1</translation>
    </message>
</context>
<context>
    <name>KivFormOptional</name>
    <message>
        <source>Optional Open Mode</source>
        <translation>Auswahl beim Import</translation>
    </message>
    <message>
        <source>Optional</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>AutoPilot</source>
        <translation>Autopilot</translation>
    </message>
    <message>
        <source>Flybarless</source>
        <translation>Flybarless</translation>
    </message>
    <message>
        <source>Sensor Mounting</source>
        <translation>Sensormontage</translation>
    </message>
    <message>
        <source>TailGyro</source>
        <translation>Heckkreisel</translation>
    </message>
    <message>
        <source>Swashplate</source>
        <translation>Taumelscheibe</translation>
    </message>
    <message>
        <source>Servo Type</source>
        <translation>Servotyp</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation>Gimbal</translation>
    </message>
    <message>
        <source>Center Setting</source>
        <translation>Mitteneinstellung</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>KivFormStep1</name>
    <message>
        <source>WIZARD</source>
        <translation>ASSISTENT</translation>
    </message>
    <message>
        <source>You have to get your helicopter prepared,and finished the mounting, connection and wiring of Zor One before using this software.</source>
        <translation>Bevor Sie diese Software benutzen, muss Ihr Hubschrauber vorbereitet und die Zor One fertig montiert, angeschlossen und verkabelt sein.</translation>
    </message>
    <message>
        <source>Please read the [Zor One User Manual],and setup every steps carefully.</source>
        <translation>Bitte lesen Sie das [Benutzerhandbuch der Zor One] und richten Sie jeden Schritt sorgfältig ein.</translation>
    </message>
    <message>
        <source>Sensor mounting</source>
        <translation>Sensormontage</translation>
    </message>
    <message>
        <source>Control mode</source>
        <translation>Flugmodus</translation>
    </message>
    <message>
        <source>Flybarless</source>
        <translation>Flybarless</translation>
    </message>
    <message>
        <source>Swashplate</source>
        <translation>Taumelscheibe</translation>
    </message>
    <message>
        <source>Tail gyro</source>
        <translation>Heckkreisel</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Tx monitor</source>
        <translation>Sendermonitor</translation>
    </message>
    <message>
        <source>System check</source>
        <translation>Systemprüfung</translation>
    </message>
    <message>
        <source>The set-up in eight steps</source>
        <translation>Die Einrichtung in acht Schritten</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
</context>
<context>
    <name>KivFormVersionInfo</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version/ID</source>
        <translation>Version/Kennung</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>IMU</source>
        <translation>IMU</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Hardware ID</source>
        <translation>Hardware-Kennung</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>KivFtpClient</name>
    <message>
        <source>The server refused the user name or password.</source>
        <translation>Der Server hat Benutzername oder Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The file is not on the server.</source>
        <translation>Die Datei liegt nicht auf dem Server.</translation>
    </message>
    <message>
        <source>The server has no such folder, or does not let it be read.</source>
        <translation>Der Server hat diesen Ordner nicht oder erlaubt nicht, ihn zu lesen.</translation>
    </message>
    <message>
        <source>The server&apos;s name could not be found.</source>
        <translation>Der Name des Servers wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>No FTP server answered at that address.</source>
        <translation>Unter dieser Adresse antwortet kein FTP-Server.</translation>
    </message>
    <message>
        <source>The server stopped answering.</source>
        <translation>Der Server antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>The transfer failed: %1.</source>
        <translation>Die Übertragung ist fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>No host to connect to.</source>
        <translation>Kein Server für die Verbindung angegeben.</translation>
    </message>
</context>
<context>
    <name>KivMasterWriter</name>
    <message>
        <source>Wait for Synchronous..%1</source>
        <translation>Warte auf Synchronisation..%1</translation>
    </message>
</context>
<context>
    <name>KivProgram</name>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>The simulated controller could not open a pseudo-terminal.</source>
        <translation>Der simulierte Controller konnte kein Pseudo-Terminal öffnen.</translation>
    </message>
    <message>
        <source>Serial port not accessible</source>
        <translation>Serielle Schnittstelle nicht zugänglich</translation>
    </message>
    <message>
        <source>The serial port %1 could not be opened: %2.

If the Zor One is connected there, your user account is not allowed to use serial ports. On Linux they belong to the group &quot;dialout&quot;. Add yourself to it with

    sudo usermod -aG dialout $USER

then log out and log in again (or restart the computer), and start this program again.</source>
        <translation>Die serielle Schnittstelle %1 konnte nicht geöffnet werden: %2.

Wenn die Zor One dort angeschlossen ist, darf Ihr Benutzerkonto keine seriellen Schnittstellen verwenden. Unter Linux gehören sie der Gruppe „dialout“. Fügen Sie sich ihr hinzu mit

    sudo usermod -aG dialout $USER

melden Sie sich dann ab und wieder an (oder starten Sie den Computer neu) und starten Sie dieses Programm erneut.</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
</context>
<context>
    <name>KivRemotePage</name>
    <message>
        <source>START begins the command-stick calibration, FINISH ends it.</source>
        <translation>START beginnt die Kalibrierung der Steuerknüppel, FERTIG beendet sie.</translation>
    </message>
    <message>
        <source>Move each stick: its slider follows. START begins the command-stick calibration, FINISH ends it.</source>
        <translation>Jeden Knüppel bewegen: sein Schieber folgt. START beginnt die Kalibrierung der Steuerknüppel, FERTIG beendet sie.</translation>
    </message>
    <message>
        <source>Move the transmitter&apos;s control-mode switch through its positions: the mode it selects lights up.</source>
        <translation>Den Flugmodusschalter des Senders durch seine Stellungen schalten: der gewählte Modus leuchtet auf.</translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>ZURÜCK</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
    <message>
        <source>FINISH</source>
        <translation>FERTIG</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
</context>
<context>
    <name>KivSensorMountingPage</name>
    <message>
        <source>MOUNTING</source>
        <translation>MONTAGE</translation>
    </message>
    <message>
        <source>SENSOR MOUNTING</source>
        <translation>SENSORMONTAGE</translation>
    </message>
    <message>
        <source>WIZARD STEP 1/8</source>
        <translation>ASSISTENT SCHRITT 1/8</translation>
    </message>
</context>
<context>
    <name>KivSettingsCommands</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>The controller&apos;s settings have not been read yet.

A settings file also carries the controller&apos;s servo and governor coefficient tables, which only a read brings. Connect the controller, wait until its settings have been read, then export.</source>
        <translation>Die Einstellungen des Controllers wurden noch nicht gelesen.

Eine Einstellungsdatei enthält auch die Servo- und Drehzahlregler-Koeffiziententabellen des Controllers, die erst ein Lesen liefert. Den Controller anschließen, warten, bis seine Einstellungen gelesen sind, dann exportieren.</translation>
    </message>
    <message>
        <source>The controller&apos;s settings have not been read yet.</source>
        <translation>Die Einstellungen des Controllers wurden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>No controller is connected.</source>
        <translation>Es ist kein Controller angeschlossen.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1

An imported file&apos;s coefficient tables are written to the controller at once, and its other values wait on the pages for WRITE; reading the controller would replace them. Connect the controller, wait until its settings have been read, then import.</source>
        <translation>%1

Die Koeffiziententabellen einer importierten Datei werden sofort in den Controller geschrieben, ihre übrigen Werte warten auf den Seiten auf SCHREIBEN; ein Lesen des Controllers würde sie ersetzen. Den Controller anschließen, warten, bis seine Einstellungen gelesen sind, dann importieren.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1

%2</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden in
%1

%2</translation>
    </message>
    <message>
        <source>%1
is not a settings file that can be imported: %2.

Nothing was changed.</source>
        <translation>%1
ist keine importierbare Einstellungsdatei: %2.

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>%1
holds no coefficient tables (it was saved before the controller&apos;s settings had been read). The controller keeps its own servo and governor coefficient tables; the chosen pages show the file&apos;s other values.</source>
        <translation>%1
enthält keine Koeffiziententabellen (sie wurde gespeichert, bevor die Einstellungen des Controllers gelesen waren). Der Controller behält seine eigenen Servo- und Drehzahlregler-Koeffiziententabellen; die gewählten Seiten zeigen die übrigen Werte der Datei.</translation>
    </message>
</context>
<context>
    <name>KivSettingsFile</name>
    <message>
        <source>it holds %1 bytes, but a settings file holds exactly %2 bytes</source>
        <translation>sie enthält %1 Bytes, eine Einstellungsdatei enthält aber genau %2 Bytes</translation>
    </message>
</context>
<context>
    <name>KivSplashScreen</name>
    <message>
        <source>ZOR ONE</source>
        <translation>ZOR ONE</translation>
    </message>
</context>
<context>
    <name>KivSwashPage</name>
    <message>
        <source>SWASHPLATE</source>
        <translation>TAUMELSCHEIBE</translation>
    </message>
    <message>
        <source>WIZARD STEP 4/8</source>
        <translation>ASSISTENT SCHRITT 4/8</translation>
    </message>
    <message>
        <source>Swash Type</source>
        <translation>Taumelscheibentyp</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Swashplate Servos</source>
        <translation>Taumelscheibenservos</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Trimmung</translation>
    </message>
    <message>
        <source>Current Output</source>
        <translation>Aktueller Ausgang</translation>
    </message>
    <message>
        <source>Swash Mix</source>
        <translation>TS-Mischer</translation>
    </message>
    <message>
        <source>Sign of the mix</source>
        <translation>Vorzeichen des Mischers</translation>
    </message>
    <message>
        <source>AILE</source>
        <translation>ROLL</translation>
    </message>
    <message>
        <source>ELEV</source>
        <translation>NICK</translation>
    </message>
    <message>
        <source>PITCH</source>
        <translation>PITCH</translation>
    </message>
</context>
<context>
    <name>KivSystemCheckHandle</name>
    <message>
        <source>Switch to AUTO mode, and START</source>
        <translation>In den AUTO-Modus schalten und START drücken</translation>
    </message>
    <message>
        <source>Switch to MANUAL mode, and STOP</source>
        <translation>In den MANUELL-Modus schalten und STOPP drücken</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
</context>
<context>
    <name>KivTailGyroPage</name>
    <message>
        <source>TAIL GYRO</source>
        <translation>HECKKREISEL</translation>
    </message>
    <message>
        <source>WIZARD STEP 5/8</source>
        <translation>ASSISTENT SCHRITT 5/8</translation>
    </message>
    <message>
        <source>Rudder(RUD) Servo Output Direction</source>
        <translation>Laufrichtung des Heckservos (RUD)</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>Servo Type</source>
        <translation>Servotyp</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Digital,760us</source>
        <translation>Digital, 760 µs</translation>
    </message>
    <message>
        <source>Digital,1520us</source>
        <translation>Digital, 1520 µs</translation>
    </message>
    <message>
        <source>Travel Limit</source>
        <translation>Wegbegrenzung</translation>
    </message>
    <message>
        <source>Limit-A</source>
        <translation>Grenze A</translation>
    </message>
    <message>
        <source>Limit-B</source>
        <translation>Grenze B</translation>
    </message>
    <message>
        <source>Gyro Sense</source>
        <translation>Kreiselempfindlichkeit</translation>
    </message>
    <message>
        <source>Adjust by Tx</source>
        <translation>Am Sender einstellen</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate (Normal)</translation>
    </message>
    <message>
        <source>Head-Holding</source>
        <translation>Heading Hold</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Settings saved before the last attempt: %1</source>
        <translation>Vor dem letzten Versuch gesicherte Einstellungen: %1</translation>
    </message>
    <message>
        <source>No new backup was made: the settings were not read from the controller this time.</source>
        <translation>Es wurde keine neue Sicherung angelegt: Die Einstellungen wurden diesmal nicht vom Controller gelesen.</translation>
    </message>
    <message>
        <source>You can only start an ZOR Doredazid Software! 
PID: %1</source>
        <translation>Es kann nur eine ZOR-Doredazid-Software gestartet werden! 
PID: %1</translation>
    </message>
    <message>
        <source>1.Controller output check</source>
        <translation>1. Prüfung der Controller-Ausgänge</translation>
    </message>
    <message>
        <source>Moves the swashplate and the tail one channel after the other</source>
        <translation>Bewegt Taumelscheibe und Heck, einen Kanal nach dem anderen</translation>
    </message>
    <message>
        <source>Up/Down</source>
        <translation>Auf/Ab</translation>
    </message>
    <message>
        <source>Front/Back</source>
        <translation>Vor/Zurück</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Links/Rechts</translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>Heck</translation>
    </message>
    <message>
        <source>RE-CHECK</source>
        <translation>ERNEUT</translation>
    </message>
    <message>
        <source>Moves this channel once more</source>
        <translation>Bewegt diesen Kanal noch einmal</translation>
    </message>
    <message>
        <source>NORM: the output moves as shown; REV: it moves the other way</source>
        <translation>NORM: der Ausgang bewegt sich wie gezeigt; REV: er bewegt sich andersherum</translation>
    </message>
    <message>
        <source>2.IMU feedback check</source>
        <translation>2. Prüfung der IMU-Rückmeldung</translation>
    </message>
    <message>
        <source>Tilt the helicopter: the swashplate keeps itself level</source>
        <translation>Den Hubschrauber neigen: die Taumelscheibe hält sich waagerecht</translation>
    </message>
    <message>
        <source>3.Battery performance test</source>
        <translation>3. Belastungstest des Akkus</translation>
    </message>
    <message>
        <source>All servos and LEDs at full load for 20 seconds.</source>
        <translation>Alle Servos und LEDs 20 Sekunden unter Volllast.</translation>
    </message>
    <message>
        <source>Result of the battery test</source>
        <translation>Ergebnis des Akkutests</translation>
    </message>
    <message>
        <source>Emergency STOP</source>
        <translation>NOT-AUS</translation>
    </message>
    <message>
        <source>Sticks Monitor</source>
        <translation>Knüppelmonitor</translation>
    </message>
    <message>
        <source>Throttle (channel 0)</source>
        <translation>Gas (Kanal 0)</translation>
    </message>
    <message>
        <source>Gyro gain (channel 6)</source>
        <translation>Kreiselempfindlichkeit (Kanal 6)</translation>
    </message>
    <message>
        <source>Command Sticks Calibration</source>
        <translation>Knüppelkalibrierung</translation>
    </message>
    <message>
        <source>Collective pitch (channel 5)</source>
        <translation>Kollektiv-Pitch (Kanal 5)</translation>
    </message>
    <message>
        <source>Rudder (channel 3)</source>
        <translation>Heck (Kanal 3)</translation>
    </message>
    <message>
        <source>Aileron (channel 1)</source>
        <translation>Roll (Kanal 1)</translation>
    </message>
    <message>
        <source>Elevator (channel 2)</source>
        <translation>Nick (Kanal 2)</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>START begins the command-stick calibration, FINISH ends it</source>
        <translation>START beginnt die Kalibrierung der Steuerknüppel, FERTIG beendet sie</translation>
    </message>
    <message>
        <source>Control Mode Switch</source>
        <translation>Flugmodusschalter</translation>
    </message>
    <message>
        <source>The transmitter&apos;s control-mode switch (channel 4)</source>
        <translation>Der Flugmodusschalter des Senders (Kanal 4)</translation>
    </message>
    <message>
        <source>MANUAL</source>
        <translation>MANUELL</translation>
    </message>
    <message>
        <source>Fail-Safe</source>
        <translation>Failsafe</translation>
    </message>
    <message>
        <source>ATTITUDE</source>
        <translation>LAGE</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>IMU Orientation</source>
        <translation>Einbaulage der IMU</translation>
    </message>
    <message>
        <source>Froward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Mounting Location (cm)</source>
        <translation>Einbauort (cm)</translation>
    </message>
    <message>
        <source>Positions are measured from the main shaft, in centimetres.</source>
        <translation>Positionen werden von der Hauptrotorwelle aus in Zentimetern gemessen.</translation>
    </message>
    <message>
        <source>TX MONITOR</source>
        <translation>SENDERMONITOR</translation>
    </message>
    <message>
        <source>WIZARD STEP 2,7/8</source>
        <translation>ASSISTENT SCHRITT 2,7/8</translation>
    </message>
    <message>
        <source>WIZARD STEP 7/8</source>
        <translation>ASSISTENT SCHRITT 7/8</translation>
    </message>
    <message>
        <source>CONTROL MODE</source>
        <translation>FLUGMODUS</translation>
    </message>
    <message>
        <source>WIZARD STEP 2/8</source>
        <translation>ASSISTENT SCHRITT 2/8</translation>
    </message>
    <message>
        <source>Aborted.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>The transfer stopped.</source>
        <translation>Die Übertragung wurde angehalten.</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>Die Datei ist größer als %1 Bytes.</translation>
    </message>
    <message>
        <source>The FTP library could not start.</source>
        <translation>Die FTP-Bibliothek konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The release description is larger than %1 bytes.</source>
        <translation>Die Versionsbeschreibung ist größer als %1 Bytes.</translation>
    </message>
    <message>
        <source>Parse error at line %1, column %2:
%3</source>
        <translation>Lesefehler in Zeile %1, Spalte %2:
%3</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>No backup of the settings was made: they had not been read from the controller (it asks for new firmware or is not connected). Afterwards, set it up again or import a settings file saved earlier.</source>
        <translation>Die Einstellungen wurden nicht gesichert: Sie waren nicht aus dem Controller gelesen worden (er verlangt neue Firmware oder ist nicht verbunden). Richten Sie ihn danach neu ein oder importieren Sie eine früher gespeicherte Einstellungsdatei.</translation>
    </message>
</context>
<context>
    <name>ZORWindow</name>
    <message>
        <source>ZOR Config(*.zor)</source>
        <translation>ZOR-Konfiguration (*.zor)</translation>
    </message>
    <message>
        <source>KIV Zor Doredazid</source>
        <translation>KIV Zor Doredazid</translation>
    </message>
    <message>
        <source>TOOL</source>
        <translation>EXTRAS</translation>
    </message>
    <message>
        <source>INTERNAL</source>
        <translation>INTERN</translation>
    </message>
    <message>
        <source>ABOUT</source>
        <translation>HILFE</translation>
    </message>
    <message>
        <source>Zor One configuration</source>
        <translation>Zor-One-Konfiguration</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>EXPORT</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>IMPORT</translation>
    </message>
    <message>
        <source>WIZARD</source>
        <translation>ASSISTENT</translation>
    </message>
    <message>
        <source>WRITE</source>
        <translation>SCHREIBEN</translation>
    </message>
    <message>
        <source>READ</source>
        <translation>LESEN</translation>
    </message>
    <message>
        <source>WRITE ALL</source>
        <translation>ALLES SCHREIBEN</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Übertragung</translation>
    </message>
    <message>
        <source>PILOT</source>
        <translation>PILOT</translation>
    </message>
    <message>
        <source>UnKnown</source>
        <translation>Unbek.</translation>
    </message>
    <message>
        <source>GYRO</source>
        <translation>KREISEL</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>ENG</source>
        <translation>MOT</translation>
    </message>
    <message>
        <source>Gov.Control</source>
        <translation>Regler</translation>
    </message>
    <message>
        <source>FBL</source>
        <translation>FBL</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>ERR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>OK!</source>
        <translation>OK!</translation>
    </message>
    <message>
        <source>Mounting</source>
        <translation>Montage</translation>
    </message>
    <message>
        <source>Flybarless</source>
        <translation>Flybarless</translation>
    </message>
    <message>
        <source>SwashPlate</source>
        <translation>Taumelscheibe</translation>
    </message>
    <message>
        <source>Tail Gyro</source>
        <translation>Heckkreisel</translation>
    </message>
    <message>
        <source>Engine</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Tx Cali</source>
        <translation>Sender-Kal.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>AutoPilot</source>
        <translation>Autopilot</translation>
    </message>
    <message>
        <source>Center CFG</source>
        <translation>Mitten</translation>
    </message>
    <message>
        <source>Gimbal</source>
        <translation>Gimbal</translation>
    </message>
    <message>
        <source>Firmware upgrade</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Read Flight-Log</source>
        <translation>Flugprotokoll lesen</translation>
    </message>
    <message>
        <source>Firmware from file...</source>
        <translation>Firmware aus Datei...</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Fehlercode</translation>
    </message>
    <message>
        <source>MANU</source>
        <translation>MANU</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>AUTO</translation>
    </message>
    <message>
        <source>ATTI</source>
        <translation>LAGE</translation>
    </message>
    <message>
        <source>F.S.</source>
        <translation>F.S.</translation>
    </message>
    <message>
        <source>UNKnown</source>
        <translation>UNBEK.</translation>
    </message>
    <message>
        <source>H.H</source>
        <translation>H.H</translation>
    </message>
    <message>
        <source>Tx Control</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>Zor Doredazid will be closed.
Flight-Log can be found in My Computer
which shown as a Mobile Drive.

You have to power cycle the Zor One
to exit flight-log reading mode.</source>
        <translation>Zor Doredazid wird geschlossen.
Das Flugprotokoll erscheint auf dem Computer
als Wechseldatenträger.

Um den Flugprotokoll-Lesemodus zu verlassen,
muss die Zor One aus- und wieder eingeschaltet werden.</translation>
    </message>
</context>
</TS>
