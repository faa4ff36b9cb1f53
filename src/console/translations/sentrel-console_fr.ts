<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ChildrenPage</name>
    <message>
        <location filename="../children_page.cpp" line="19"/>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="21"/>
        <source>now</source>
        <translation>à l&apos;instant</translation>
    </message>
    <message numerus="yes">
        <location filename="../children_page.cpp" line="22"/>
        <source>%n min ago</source>
        <translation>
            <numerusform>il y a %n min</numerusform>
            <numerusform>il y a %n min</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="34"/>
        <source>&amp;Protect</source>
        <translation>&amp;Protéger</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="35"/>
        <source>&amp;Stop protecting</source>
        <translation>&amp;Ne plus protéger</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="36"/>
        <source>Choose the secret &amp;code...</source>
        <translation>Choisir le &amp;code secret...</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="41"/>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="41"/>
        <source>Protected</source>
        <translation>Protégé</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="41"/>
        <source>Sentrel seen</source>
        <translation>Sentrel vu</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="41"/>
        <source>Minutes today</source>
        <translation>Minutes aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="41"/>
        <source>Plan now</source>
        <translation>Planning maintenant</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="42"/>
        <source>Accounts of this computer</source>
        <translation>Comptes de cet ordinateur</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="84"/>
        <source>unknown</source>
        <translation>inconnu</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="90"/>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="90"/>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="93"/>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="95"/>
        <source>allowed</source>
        <translation>autorisé</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="95"/>
        <source>not allowed</source>
        <translation>interdit</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="123"/>
        <source>Protect %1</source>
        <translation>Protéger %1</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="124"/>
        <source>The account &quot;%1&quot; may become root (it is in an administrators&apos; group such as sudo): it can stop the service, and no service can hold it. Protect it all the same?</source>
        <translation>Le compte « %1 » peut devenir root (il est dans un groupe d&apos;administrateurs comme sudo) : il peut arrêter le service, et aucun service ne peut le retenir. Le protéger quand même ?</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="136"/>
        <source>%1 is protected.</source>
        <translation>%1 est protégé.</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="148"/>
        <source>Stop protecting %1</source>
        <translation>Ne plus protéger %1</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="149"/>
        <source>Stop protecting %1? The account gets its own rules back, and the service no longer counts its time.</source>
        <translation>Ne plus protéger %1 ? Le compte retrouve ses propres règles, et le service ne compte plus son temps.</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="155"/>
        <source>%1 is no longer protected.</source>
        <translation>%1 n&apos;est plus protégé.</translation>
    </message>
    <message>
        <location filename="../children_page.cpp" line="175"/>
        <source>The secret code of %1 is set.</source>
        <translation>Le code secret de %1 est enregistré.</translation>
    </message>
</context>
<context>
    <name>CodeDialog</name>
    <message>
        <location filename="../code_dialog.cpp" line="32"/>
        <source>Secret code of %1</source>
        <translation>Code secret de %1</translation>
    </message>
    <message>
        <location filename="../code_dialog.cpp" line="33"/>
        <source>New secret code</source>
        <translation>Nouveau code secret</translation>
    </message>
    <message>
        <location filename="../code_dialog.cpp" line="34"/>
        <source>The same again</source>
        <translation>Le même à nouveau</translation>
    </message>
    <message>
        <location filename="../code_dialog.cpp" line="38"/>
        <source>&amp;New secret code:</source>
        <translation>&amp;Nouveau code secret :</translation>
    </message>
    <message>
        <location filename="../code_dialog.cpp" line="39"/>
        <source>The &amp;same again:</source>
        <translation>Le &amp;même à nouveau :</translation>
    </message>
    <message>
        <location filename="../code_dialog.cpp" line="44"/>
        <source>The two codes differ.</source>
        <translation>Les deux codes sont différents.</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <location filename="../console_window.cpp" line="11"/>
        <source>Sentrel for parents</source>
        <translation>Sentrel pour les parents</translation>
    </message>
    <message>
        <location filename="../console_window.cpp" line="16"/>
        <source>&amp;Children</source>
        <translation>&amp;Enfants</translation>
    </message>
    <message>
        <location filename="../console_window.cpp" line="18"/>
        <source>&amp;Time</source>
        <translation>&amp;Temps</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <location filename="../../sentrel_console.cpp" line="25"/>
        <source>Sentrel for parents</source>
        <translation>Sentrel pour les parents</translation>
    </message>
    <message>
        <location filename="../../sentrel_console.cpp" line="26"/>
        <source>This account is protected by Sentrel. Open &quot;Sentrel for parents&quot; from a parent&apos;s own account.</source>
        <translation>Ce compte est protégé par Sentrel. Ouvrez « Sentrel pour les parents » depuis le compte d&apos;un parent.</translation>
    </message>
</context>
<context>
    <name>ServiceAnswers</name>
    <message>
        <location filename="../bus_parents_service.cpp" line="24"/>
        <source>The Sentrel service does not run on this computer: start it with &quot;sudo systemctl start sentreld&quot;.</source>
        <translation>Le service Sentrel ne tourne pas sur cet ordinateur : démarrez-le avec « sudo systemctl start sentreld ».</translation>
    </message>
    <message>
        <location filename="../bus_parents_service.cpp" line="29"/>
        <source>Only an administrator of this computer may do this: a parent of the sudo group, with their own password, or root.</source>
        <translation>Seul un administrateur de cet ordinateur peut faire cela : un parent du groupe sudo, avec son propre mot de passe, ou root.</translation>
    </message>
</context>
<context>
    <name>TimePage</name>
    <message>
        <location filename="../time_page.cpp" line="22"/>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="33"/>
        <source>Save the &amp;week</source>
        <translation>Enregistrer la &amp;semaine</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="36"/>
        <source>&amp;Grant it</source>
        <translation>&amp;Accorder</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="37"/>
        <source>&amp;Refuse it</source>
        <translation>&amp;Refuser</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="38"/>
        <source>&amp;End the session after</source>
        <translation>&amp;Fermer la session après</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="39"/>
        <source>&amp;Lock the screen</source>
        <translation>&amp;Verrouiller l&apos;écran</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="41"/>
        <source>Save what happens &amp;then</source>
        <translation>Enregistrer ce qui se passe &amp;alors</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="44"/>
        <source>Child</source>
        <translation>Enfant</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="47"/>
        <source>C&amp;hild:</source>
        <translation>En&amp;fant :</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="50"/>
        <source>Minutes a day</source>
        <translation>Minutes par jour</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="52"/>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="52"/>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="52"/>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="52"/>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="53"/>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="53"/>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="53"/>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="62"/>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="67"/>
        <source>+%1 min</source>
        <translation>+%1 min</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="68"/>
        <source>Give %1 minutes more today</source>
        <translation>Donner %1 minutes de plus aujourd&apos;hui</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="81"/>
        <source>When the time is over</source>
        <translation>Quand le temps est écoulé</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="84"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="85"/>
        <source>Seconds before the session ends</source>
        <translation>Secondes avant la fin de la session</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="145"/>
        <source>Extra time today: %1 min</source>
        <translation>Temps en plus aujourd&apos;hui : %1 min</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="155"/>
        <source>Asks for %1 min more: &quot;%2&quot;</source>
        <translation>Demande %1 min de plus : « %2 »</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="156"/>
        <source>No request waits.</source>
        <translation>Aucune demande en attente.</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="169"/>
        <source>The week&apos;s limits are saved.</source>
        <translation>Les limites de la semaine sont enregistrées.</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="178"/>
        <source>%1 minutes more today.</source>
        <translation>%1 minutes de plus aujourd&apos;hui.</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="185"/>
        <source>The request is refused.</source>
        <translation>La demande est refusée.</translation>
    </message>
    <message>
        <location filename="../time_page.cpp" line="191"/>
        <source>What happens once the time is over is saved.</source>
        <translation>Ce qui se passe une fois le temps écoulé est enregistré.</translation>
    </message>
</context>
</TS>
