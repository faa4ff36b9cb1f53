<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AddressListBox</name>
    <message>
        <source>This a&amp;ddress</source>
        <translation>Cette a&amp;dresse</translation>
    </message>
    <message>
        <source>The whole &amp;site and its subdomains</source>
        <translation>Le &amp;site entier et ses sous-domaines</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>En&amp;lever</translation>
    </message>
    <message>
        <source>Address to add: %1</source>
        <translation>Adresse à ajouter : %1</translation>
    </message>
    <message>
        <source>Address to add</source>
        <translation>Adresse à ajouter</translation>
    </message>
    <message>
        <source>%1 (whole site)</source>
        <translation>%1 (site entier)</translation>
    </message>
    <message>
        <source>The address stops the pages of %1 alone; the whole site also stops every name under it, such as www.%1 or m.%1.</source>
        <translation>L&apos;adresse arrête les pages de %1 seul ; le site entier arrête aussi tous les noms en dessous, comme www.%1 ou m.%1.</translation>
    </message>
</context>
<context>
    <name>AutostartTexts</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <translation>%1 ne peut pas être supprimé : %2</translation>
    </message>
</context>
<context>
    <name>CategoryChoice</name>
    <message>
        <source>Categories to import</source>
        <translation>Catégories à importer</translation>
    </message>
    <message>
        <source>&amp;Tick the categories to stop:</source>
        <translation>&amp;Cochez les catégories à arrêter :</translation>
    </message>
    <message>
        <source>Categories of the file</source>
        <translation>Catégories du fichier</translation>
    </message>
    <message>
        <source>%1 (entries: %2)</source>
        <translation>%1 (entrées : %2)</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>Lists to import</source>
        <translation>Listes à importer</translation>
    </message>
    <message>
        <source>Category lists (*.tar *.tar.gz *.tgz *.txt);;All files (*)</source>
        <translation>Listes de catégories (*.tar *.tar.gz *.tgz *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1 holds no list of sites.</source>
        <translation>%1 ne contient aucune liste de sites.</translation>
    </message>
</context>
<context>
    <name>ChildPage</name>
    <message>
        <source>Child</source>
        <translation>Enfant</translation>
    </message>
    <message>
        <source>C&amp;hild:</source>
        <translation>En&amp;fant :</translation>
    </message>
</context>
<context>
    <name>ChildrenPage</name>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>now</source>
        <translation>à l&apos;instant</translation>
    </message>
    <message numerus="yes">
        <source>%n min ago</source>
        <translation>
            <numerusform>il y a %n min</numerusform>
            <numerusform>il y a %n min</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Protect</source>
        <translation>&amp;Protéger</translation>
    </message>
    <message>
        <source>&amp;Stop protecting</source>
        <translation>&amp;Ne plus protéger</translation>
    </message>
    <message>
        <source>Choose the secret co&amp;de...</source>
        <translation>Choisir le &amp;code secret...</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Protected</source>
        <translation>Protégé</translation>
    </message>
    <message>
        <source>Sentrel seen</source>
        <translation>Sentrel vu</translation>
    </message>
    <message>
        <source>Minutes today</source>
        <translation>Minutes aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Plan now</source>
        <translation>Planning maintenant</translation>
    </message>
    <message>
        <source>Accounts of this computer</source>
        <translation>Comptes de cet ordinateur</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>allowed</source>
        <translation>autorisé</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>interdit</translation>
    </message>
    <message>
        <source>Protect %1</source>
        <translation>Protéger %1</translation>
    </message>
    <message>
        <source>The account &quot;%1&quot; may become root (it is in an administrators&apos; group such as sudo): it can stop the service, and no service can hold it. Protect it all the same?</source>
        <translation>Le compte « %1 » peut devenir root (il est dans un groupe d&apos;administrateurs comme sudo) : il peut arrêter le service, et aucun service ne peut le retenir. Le protéger quand même ?</translation>
    </message>
    <message>
        <source>%1 is protected.</source>
        <translation>%1 est protégé.</translation>
    </message>
    <message>
        <source>Stop protecting %1</source>
        <translation>Ne plus protéger %1</translation>
    </message>
    <message>
        <source>Stop protecting %1? The account gets its own rules back, and the service no longer counts its time.</source>
        <translation>Ne plus protéger %1 ? Le compte retrouve ses propres règles, et le service ne compte plus son temps.</translation>
    </message>
    <message>
        <source>%1 is no longer protected.</source>
        <translation>%1 n&apos;est plus protégé.</translation>
    </message>
    <message>
        <source>The secret code of %1 is set.</source>
        <translation>Le code secret de %1 est enregistré.</translation>
    </message>
</context>
<context>
    <name>CodeDialog</name>
    <message>
        <source>Secret code of %1</source>
        <translation>Code secret de %1</translation>
    </message>
    <message>
        <source>New secret code</source>
        <translation>Nouveau code secret</translation>
    </message>
    <message>
        <source>The same again</source>
        <translation>Le même à nouveau</translation>
    </message>
    <message>
        <source>&amp;New secret code:</source>
        <translation>&amp;Nouveau code secret :</translation>
    </message>
    <message>
        <source>The &amp;same again:</source>
        <translation>Le &amp;même à nouveau :</translation>
    </message>
    <message>
        <source>The two codes differ.</source>
        <translation>Les deux codes sont différents.</translation>
    </message>
</context>
<context>
    <name>ComputersPage</name>
    <message>
        <source>&amp;Join with this invitation</source>
        <translation>Re&amp;joindre avec cette invitation</translation>
    </message>
    <message>
        <source>&amp;Leave the central server</source>
        <translation>&amp;Quitter le serveur central</translation>
    </message>
    <message>
        <source>Central server</source>
        <translation>Serveur central</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>Groups:</source>
        <translation>Groupes :</translation>
    </message>
    <message>
        <source>Last copy of the rules:</source>
        <translation>Dernière copie des règles :</translation>
    </message>
    <message>
        <source>Usage not sent yet:</source>
        <translation>Usage pas encore envoyé :</translation>
    </message>
    <message>
        <source>Re&amp;fresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>Join a group with an invitation</source>
        <translation>Rejoindre un groupe avec une invitation</translation>
    </message>
    <message>
        <source>&amp;Invitation (the line &quot;sentrelctl central invite&quot; printed on the server):</source>
        <translation>&amp;Invitation (la ligne que « sentrelctl central invite » a affichée sur le serveur) :</translation>
    </message>
    <message>
        <source>Invitation</source>
        <translation>Invitation</translation>
    </message>
    <message>
        <source>This computer follows no central server: its children have rules of their own.</source>
        <translation>Cet ordinateur ne suit aucun serveur central : ses enfants ont leurs propres règles.</translation>
    </message>
    <message>
        <source>%1, which answers.</source>
        <translation>%1, qui répond.</translation>
    </message>
    <message>
        <source>%1 cannot be reached: %2 The children keep the last copy of its rules.</source>
        <translation>%1 est injoignable : %2 Les enfants gardent la dernière copie de ses règles.</translation>
    </message>
    <message>
        <source>none of this computer&apos;s children</source>
        <translation>aucun des enfants de cet ordinateur</translation>
    </message>
    <message>
        <source>not since the service started</source>
        <translation>pas depuis le démarrage du service</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n ligne</numerusform>
            <numerusform>%n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>Paste the invitation first.</source>
        <translation>Collez d&apos;abord l&apos;invitation.</translation>
    </message>
    <message>
        <source>Joining the central server...</source>
        <translation>Connexion au serveur central...</translation>
    </message>
    <message>
        <source>This computer follows the central server: its protected children take their group&apos;s rules.</source>
        <translation>Cet ordinateur suit le serveur central : ses enfants protégés prennent les règles de leur groupe.</translation>
    </message>
    <message>
        <source>Leave the central server</source>
        <translation>Quitter le serveur central</translation>
    </message>
    <message>
        <source>Leave the central server? The children keep the last copy of their group&apos;s rules as their own, and no longer take its changes.</source>
        <translation>Quitter le serveur central ? Les enfants gardent la dernière copie des règles de leur groupe comme les leurs, et n&apos;en reçoivent plus les changements.</translation>
    </message>
    <message numerus="yes">
        <source>This computer left the central server; %n row(s) of usage it never got are dropped.</source>
        <translation>
            <numerusform>Cet ordinateur a quitté le serveur central ; %n ligne d&apos;usage qu&apos;il n&apos;a jamais reçue est abandonnée.</numerusform>
            <numerusform>Cet ordinateur a quitté le serveur central ; %n lignes d&apos;usage qu&apos;il n&apos;a jamais reçues sont abandonnées.</numerusform>
        </translation>
    </message>
    <message>
        <source>This computer left the central server.</source>
        <translation>Cet ordinateur a quitté le serveur central.</translation>
    </message>
</context>
<context>
    <name>ConsoleTray</name>
    <message>
        <source>&amp;Open Sentrel for parents</source>
        <translation>&amp;Ouvrir Sentrel pour les parents</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Sentrel for parents</source>
        <translation>Sentrel pour les parents</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Sentrel for parents</source>
        <translation>Sentrel pour les parents</translation>
    </message>
    <message>
        <source>&amp;Children</source>
        <translation>&amp;Enfants</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Temps</translation>
    </message>
    <message>
        <source>&amp;Web</source>
        <translation>&amp;Web</translation>
    </message>
    <message>
        <source>C&amp;omputers</source>
        <translation>&amp;Ordinateurs</translation>
    </message>
    <message>
        <source>Export the report</source>
        <translation>Exporter le rapport</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Rapports</translation>
    </message>
</context>
<context>
    <name>DestinationsBox</name>
    <message>
        <source>Sites the other programs reach</source>
        <translation>Sites que les autres programmes atteignent</translation>
    </message>
    <message>
        <source>The child&apos;s programs may reach %1 from now on.</source>
        <translation>Les programmes de l&apos;enfant peuvent désormais atteindre %1.</translation>
    </message>
    <message>
        <source>The child&apos;s programs may no longer reach %1.</source>
        <translation>Les programmes de l&apos;enfant ne peuvent plus atteindre %1.</translation>
    </message>
    <message>
        <source>Sentrel&apos;s browser reaches the web. The child&apos;s other programs reach only these sites, each with the names under it.</source>
        <translation>Le navigateur de Sentrel atteint le web. Les autres programmes de l&apos;enfant n&apos;atteignent que ces sites, chacun avec les noms en dessous.</translation>
    </message>
    <message>
        <source>This computer does not confine its accounts&apos; network: the child&apos;s other programs reach the whole network.</source>
        <translation>Cet ordinateur ne restreint pas le réseau de ses comptes : les autres programmes de l&apos;enfant atteignent tout le réseau.</translation>
    </message>
</context>
<context>
    <name>PlanningGridView</name>
    <message>
        <source>Authorized, period mark</source>
        <translation>Autorisé, début ou fin de période</translation>
    </message>
    <message>
        <source>Authorized</source>
        <translation>Autorisé</translation>
    </message>
    <message>
        <source>Not authorized</source>
        <translation>Non autorisé</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>M</source>
        <comment>Monday</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Tuesday</comment>
        <translation>J</translation>
    </message>
    <message>
        <source>W</source>
        <comment>Wednesday</comment>
        <translation>M</translation>
    </message>
    <message>
        <source>T</source>
        <comment>Thursday</comment>
        <translation>J</translation>
    </message>
    <message>
        <source>F</source>
        <comment>Friday</comment>
        <translation>V</translation>
    </message>
    <message>
        <source>S</source>
        <comment>Saturday</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>S</source>
        <comment>Sunday</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Start in the notification area, without the window.</source>
        <translation>Démarrer dans la zone de notification, sans la fenêtre.</translation>
    </message>
    <message>
        <source>Sentrel for parents</source>
        <translation>Sentrel pour les parents</translation>
    </message>
    <message>
        <source>This account is protected by Sentrel. Open &quot;Sentrel for parents&quot; from a parent&apos;s own account.</source>
        <translation>Ce compte est protégé par Sentrel. Ouvrez « Sentrel pour les parents » depuis le compte d&apos;un parent.</translation>
    </message>
</context>
<context>
    <name>ReportCharts</name>
    <message>
        <source>Minutes a day</source>
        <translation>Minutes par jour</translation>
    </message>
    <message>
        <source>Minutes used</source>
        <translation>Minutes utilisées</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Pages blocked per reason</source>
        <translation>Pages bloquées par motif</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>ReportCsv</name>
    <message>
        <source>Part</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Quoi</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Pages blocked</source>
        <translation>Pages bloquées</translation>
    </message>
    <message>
        <source>Most visited</source>
        <translation>Les plus visités</translation>
    </message>
    <message>
        <source>Most blocked</source>
        <translation>Les plus bloqués</translation>
    </message>
    <message>
        <source>The report cannot be written to %1: %2</source>
        <translation>Le rapport ne peut pas être écrit dans %1 : %2</translation>
    </message>
</context>
<context>
    <name>ReportDescriptions</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1: %2 min of %3</source>
        <translation>%1 : %2 min sur %3</translation>
    </message>
    <message>
        <source>No minutes used on these days.</source>
        <translation>Aucune minute utilisée ces jours-là.</translation>
    </message>
    <message>
        <source>No page blocked on these days.</source>
        <translation>Aucune page bloquée ces jours-là.</translation>
    </message>
    <message>
        <source>No site on these days.</source>
        <translation>Aucun site ces jours-là.</translation>
    </message>
</context>
<context>
    <name>ReportsPage</name>
    <message>
        <source>&amp;Export to CSV...</source>
        <translation>E&amp;xporter en CSV...</translation>
    </message>
    <message>
        <source>Minutes a day</source>
        <translation>Minutes par jour</translation>
    </message>
    <message>
        <source>Pages blocked per reason</source>
        <translation>Pages bloquées par motif</translation>
    </message>
    <message>
        <source>Sites most visited</source>
        <translation>Sites les plus visités</translation>
    </message>
    <message>
        <source>Sites most blocked</source>
        <translation>Sites les plus bloqués</translation>
    </message>
    <message>
        <source>Days shown</source>
        <translation>Jours montrés</translation>
    </message>
    <message>
        <source>The last %1 days</source>
        <translation>Les %1 derniers jours</translation>
    </message>
    <message>
        <source>&amp;Days:</source>
        <translation>&amp;Jours :</translation>
    </message>
    <message>
        <source>Visits</source>
        <translation>Visites</translation>
    </message>
    <message>
        <source>Pages blocked</source>
        <translation>Pages bloquées</translation>
    </message>
    <message>
        <source>report-%1-%2.csv</source>
        <translation>rapport-%1-%2.csv</translation>
    </message>
    <message>
        <source>The report is written to %1.</source>
        <translation>Le rapport est écrit dans %1.</translation>
    </message>
    <message>
        <source>Whose report</source>
        <translation>Rapport de qui</translation>
    </message>
    <message>
        <source>Re&amp;port of:</source>
        <translation>Rapport &amp;de :</translation>
    </message>
    <message>
        <source>The child chosen above</source>
        <translation>L&apos;enfant choisi plus haut</translation>
    </message>
    <message>
        <source>Group &quot;%1&quot;</source>
        <translation>Groupe « %1 »</translation>
    </message>
    <message>
        <source>group-%1</source>
        <translation>groupe-%1</translation>
    </message>
</context>
<context>
    <name>RequestNotices</name>
    <message>
        <source>%1 asks for more time</source>
        <translation>%1 demande plus de temps</translation>
    </message>
    <message>
        <source>%1 asks for %2 minutes more today, without a reason.</source>
        <translation>%1 demande %2 minutes de plus aujourd&apos;hui, sans raison.</translation>
    </message>
    <message>
        <source>%1 asks for %2 minutes more today: &quot;%3&quot;</source>
        <translation>%1 demande %2 minutes de plus aujourd&apos;hui : « %3 »</translation>
    </message>
    <message>
        <source>Grant %1 minutes</source>
        <translation>Accorder %1 minutes</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Sentrel could not answer %1</source>
        <translation>Sentrel n&apos;a pas pu répondre à %1</translation>
    </message>
    <message>
        <source>%1&apos;s request is refused</source>
        <translation>La demande de %1 est refusée</translation>
    </message>
    <message>
        <source>%1 has %2 minutes more today</source>
        <translation>%1 a %2 minutes de plus aujourd&apos;hui</translation>
    </message>
    <message>
        <source>Extra time today: %1 min</source>
        <translation>Temps en plus aujourd&apos;hui : %1 min</translation>
    </message>
</context>
<context>
    <name>ServiceAnswers</name>
    <message>
        <source>The Sentrel service does not run on this computer: start it with &quot;sudo systemctl start sentreld&quot;.</source>
        <translation>Le service Sentrel ne tourne pas sur cet ordinateur : démarrez-le avec « sudo systemctl start sentreld ».</translation>
    </message>
    <message>
        <source>Only an administrator of this computer may do this: a parent of the sudo group, with their own password, or root.</source>
        <translation>Seul un administrateur de cet ordinateur peut faire cela : un parent du groupe sudo, avec son propre mot de passe, ou root.</translation>
    </message>
    <message>
        <source>The Sentrel service did not tell the child&apos;s plan.</source>
        <translation>Le service Sentrel n&apos;a pas indiqué les horaires de l&apos;enfant.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 ne peut pas être ouvert : %2</translation>
    </message>
</context>
<context>
    <name>TimePage</name>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Save the week</source>
        <translation>Enregistrer la &amp;semaine</translation>
    </message>
    <message>
        <source>&amp;Grant it</source>
        <translation>&amp;Accorder</translation>
    </message>
    <message>
        <source>Re&amp;fuse it</source>
        <translation>Ref&amp;user</translation>
    </message>
    <message>
        <source>En&amp;d the session after</source>
        <translation>Fer&amp;mer la session après</translation>
    </message>
    <message>
        <source>&amp;Lock the screen</source>
        <translation>&amp;Verrouiller l&apos;écran</translation>
    </message>
    <message>
        <source>Sav&amp;e what happens then</source>
        <translation>Enregistrer ce qui se passe a&amp;lors</translation>
    </message>
    <message>
        <source>Minutes a day</source>
        <translation>Minutes par jour</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>+%1 min</source>
        <translation>+%1 min</translation>
    </message>
    <message>
        <source>Give %1 minutes more today</source>
        <translation>Donner %1 minutes de plus aujourd&apos;hui</translation>
    </message>
    <message>
        <source>When the time is over</source>
        <translation>Quand le temps est écoulé</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Seconds before the session ends</source>
        <translation>Secondes avant la fin de la session</translation>
    </message>
    <message>
        <source>Extra time today: %1 min</source>
        <translation>Temps en plus aujourd&apos;hui : %1 min</translation>
    </message>
    <message>
        <source>Asks for %1 min more: &quot;%2&quot;</source>
        <translation>Demande %1 min de plus : « %2 »</translation>
    </message>
    <message>
        <source>No request waits.</source>
        <translation>Aucune demande en attente.</translation>
    </message>
    <message>
        <source>The week&apos;s limits are saved.</source>
        <translation>Les limites de la semaine sont enregistrées.</translation>
    </message>
    <message>
        <source>%1 minutes more today.</source>
        <translation>%1 minutes de plus aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>The request is refused.</source>
        <translation>La demande est refusée.</translation>
    </message>
    <message>
        <source>What happens once the time is over is saved.</source>
        <translation>Ce qui se passe une fois le temps écoulé est enregistré.</translation>
    </message>
    <message>
        <source>Gi&amp;ve</source>
        <translation>&amp;Donner</translation>
    </message>
    <message>
        <source>Secret code of the group</source>
        <translation>Code secret du groupe</translation>
    </message>
    <message>
        <source>Secret code of the gro&amp;up:</source>
        <translation>&amp;Code secret du groupe :</translation>
    </message>
    <message>
        <source>Other minutes today, fewer when negative</source>
        <translation>Autres minutes aujourd&apos;hui, en moins si négatives</translation>
    </message>
    <message>
        <source>%1 follows the group &quot;%2&quot; of the central server: the limits and the extra time below are the group&apos;s, on each of its computers, and change with the group&apos;s secret code.</source>
        <translation>%1 suit le groupe « %2 » du serveur central : les limites et le temps en plus ci-dessous sont ceux du groupe, sur chacun de ses ordinateurs, et changent avec le code secret du groupe.</translation>
    </message>
    <message>
        <source>The group&apos;s limits are saved, for each of its computers.</source>
        <translation>Les limites du groupe sont enregistrées, pour chacun de ses ordinateurs.</translation>
    </message>
    <message>
        <source>%1 minutes more today for the group, on each of its computers.</source>
        <translation>%1 minutes de plus aujourd&apos;hui pour le groupe, sur chacun de ses ordinateurs.</translation>
    </message>
    <message>
        <source>%1 minutes fewer today for the group, on each of its computers.</source>
        <translation>%1 minutes de moins aujourd&apos;hui pour le groupe, sur chacun de ses ordinateurs.</translation>
    </message>
    <message>
        <source>%1 minutes fewer today.</source>
        <translation>%1 minutes de moins aujourd&apos;hui.</translation>
    </message>
    <message>
        <source>Type the secret code of the group &quot;%1&quot; first.</source>
        <translation>Tapez d&apos;abord le code secret du groupe « %1 ».</translation>
    </message>
</context>
<context>
    <name>TrayChoice</name>
    <message>
        <source>&amp;Keep Sentrel for parents in the notification area</source>
        <translation>&amp;Garder Sentrel pour les parents dans la zone de notification</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>&amp;Import lists...</source>
        <translation>&amp;Importer des listes...</translation>
    </message>
    <message>
        <source>Remove the cate&amp;gory</source>
        <translation>Retirer la &amp;catégorie</translation>
    </message>
    <message>
        <source>Close small &amp;pop-up windows without bars</source>
        <translation>Fermer les petites fenêtres &amp;pop-up sans barres</translation>
    </message>
    <message>
        <source>White-list &amp;mode: only the sites of the white list pass</source>
        <translation>&amp;Mode liste blanche : seuls les sites de la liste blanche passent</translation>
    </message>
    <message>
        <source>&amp;Keep the search engines to their safe search</source>
        <translation>&amp;Garder les moteurs de recherche en recherche sécurisée</translation>
    </message>
    <message>
        <source>Keep &amp;YouTube to its restricted mode</source>
        <translation>Garder &amp;YouTube en mode restreint</translation>
    </message>
    <message>
        <source>&amp;Black list</source>
        <translation>Liste &amp;noire</translation>
    </message>
    <message>
        <source>White &amp;list</source>
        <translation>Liste &amp;blanche</translation>
    </message>
    <message>
        <source>&amp;Favourites</source>
        <translation>Fa&amp;voris</translation>
    </message>
    <message>
        <source>Categories in force</source>
        <translation>Catégories en vigueur</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Level of control</source>
        <translation>Niveau de contrôle</translation>
    </message>
    <message>
        <source>Above high</source>
        <translation>Plus que haut</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>L&amp;evel of control:</source>
        <translation>Nive&amp;au de contrôle :</translation>
    </message>
    <message>
        <source>Browser, for every account</source>
        <translation>Navigateur, pour tous les comptes</translation>
    </message>
    <message>
        <source>The browser&apos;s own choices, such as safe search, apply to every account of this computer: Chromium reads its managed policy for all of them.</source>
        <translation>Les choix propres au navigateur, comme la recherche sécurisée, valent pour tous les comptes de cet ordinateur : Chromium lit sa politique gérée pour chacun d&apos;eux.</translation>
    </message>
    <message>
        <source>The browser&apos;s choices are saved for every account.</source>
        <translation>Les choix du navigateur sont enregistrés pour tous les comptes.</translation>
    </message>
    <message>
        <source>%1 (entries: %2)</source>
        <translation>%1 (entrées : %2)</translation>
    </message>
    <message>
        <source>%1 and every name under it are stopped.</source>
        <translation>%1 et tous les noms en dessous sont arrêtés.</translation>
    </message>
    <message>
        <source>%1 is added.</source>
        <translation>%1 est ajouté.</translation>
    </message>
    <message>
        <source>%1 is removed.</source>
        <translation>%1 est retiré.</translation>
    </message>
    <message>
        <source>Importing the lists...</source>
        <translation>Import des listes...</translation>
    </message>
    <message>
        <source>Entries stored: %1.</source>
        <translation>Entrées enregistrées : %1.</translation>
    </message>
    <message>
        <source>The category %1 is removed.</source>
        <translation>La catégorie %1 est retirée.</translation>
    </message>
    <message>
        <source>The filter&apos;s settings are saved.</source>
        <translation>Les réglages du filtre sont enregistrés.</translation>
    </message>
    <message>
        <source>Other programs&apos; &amp;network</source>
        <translation>Réseau des autres programme&amp;s</translation>
    </message>
</context>
<context>
    <name>WeekPlanBox</name>
    <message>
        <source>Hours of the week</source>
        <translation>Heures de la semaine</translation>
    </message>
    <message>
        <source>&amp;Allow all</source>
        <translation>Tout &amp;permettre</translation>
    </message>
    <message>
        <source>Allow &amp;none</source>
        <translation>&amp;Ne rien permettre</translation>
    </message>
    <message>
        <source>Save the &amp;plan</source>
        <translation>Enregistrer les &amp;horaires</translation>
    </message>
    <message>
        <source>Weekly plan</source>
        <translation>Horaires de la semaine</translation>
    </message>
    <message>
        <source>Click the hour a period begins, then the hour it ends.</source>
        <translation>Cliquez l&apos;heure où une période commence, puis celle où elle finit.</translation>
    </message>
    <message>
        <source>The plan is saved.</source>
        <translation>Les horaires sont enregistrés.</translation>
    </message>
</context>
</TS>
