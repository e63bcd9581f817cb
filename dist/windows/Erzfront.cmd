@echo off
rem Starts Erzfront in its data folder: the game opens lev1.dat and its
rem pictures by bare name from the working directory.
start "" /d "%~dp0data" "%~dp0erzfront.exe" %*
