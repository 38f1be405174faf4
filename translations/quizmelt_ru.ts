<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AikenImport</name>
    <message>
        <source>no answer lines: the question is skipped</source>
        <translation>нет строк ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the answer letter &quot;%1&quot; on line %2 is out of order: the question is skipped</source>
        <translation>буква ответа «%1» в строке %2 стоит не по порядку: вопрос пропущен</translation>
    </message>
    <message>
        <source>the answer on line %1 has no text: the question is skipped</source>
        <translation>у ответа в строке %1 нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>no ANSWER line: the question is skipped</source>
        <translation>нет строки ANSWER: вопрос пропущен</translation>
    </message>
    <message>
        <source>the ANSWER line gives no single letter: the question is skipped</source>
        <translation>в строке ANSWER нет одной буквы: вопрос пропущен</translation>
    </message>
    <message>
        <source>the ANSWER letter &quot;%1&quot; names none of the answers: the question is skipped</source>
        <translation>буква «%1» в строке ANSWER не указывает ни на один ответ: вопрос пропущен</translation>
    </message>
    <message>
        <source>an ANSWER line without a question: it is skipped</source>
        <translation>строка ANSWER без вопроса: она пропущена</translation>
    </message>
    <message>
        <source>a question needs at least two answers</source>
        <translation>у вопроса должно быть хотя бы два ответа</translation>
    </message>
</context>
<context>
    <name>AikenWriter</name>
    <message>
        <source>the question has no text: it is left out</source>
        <translation>в вопросе нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers: it is left out</source>
        <translation>в вопросе нет ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>Aiken cannot carry a multiple choice question: it is left out</source>
        <translation>Aiken не передаёт вопросы с несколькими верными ответами: вопрос пропущен</translation>
    </message>
    <message>
        <source>Aiken cannot carry an order question: it is left out</source>
        <translation>Aiken не передаёт вопросы на упорядочивание: вопрос пропущен</translation>
    </message>
    <message>
        <source>Aiken cannot carry an input question: it is left out</source>
        <translation>Aiken не передаёт вопросы с вводом ответа: вопрос пропущен</translation>
    </message>
    <message>
        <source>answer %1 has no text, which Aiken cannot say: it is left out</source>
        <translation>у ответа %1 нет текста, а Aiken такой ответ записать не может: ответ пропущен</translation>
    </message>
    <message>
        <source>Aiken needs at least two answers: the question is left out</source>
        <translation>в Aiken нужно не меньше двух ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>none of the first ten answers is right, which Aiken cannot say: the question is left out</source>
        <translation>ни один из первых десяти ответов не верен, а Aiken так записать не может: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question would read as an ANSWER line: it is left out</source>
        <translation>вопрос прочитается как строка ANSWER: вопрос пропущен</translation>
    </message>
    <message>
        <source>Aiken cannot carry the picture: it is left out</source>
        <translation>Aiken не передаёт рисунок: он опущен</translation>
    </message>
    <message>
        <source>Aiken cannot carry line breaks: the lines of its texts are joined with a blank</source>
        <translation>Aiken не передаёт переносы строк: строки текстов соединены через пробел</translation>
    </message>
</context>
<context>
    <name>Diagnostics</name>
    <message>
        <source>no answer lines: the task is skipped</source>
        <translation>нет строк ответов: задание пропущено</translation>
    </message>
    <message>
        <source>no question before the first answer line: the task is skipped</source>
        <translation>нет вопроса перед первой строкой ответа: задание пропущено</translation>
    </message>
    <message>
        <source>the only question line is an image line: the task is skipped</source>
        <translation>единственная строка вопроса — строка рисунка: задание пропущено</translation>
    </message>
    <message>
        <source>image file &quot;%1&quot; not found: the line stays in the question</source>
        <translation>файл рисунка «%1» не найден: строка остаётся в вопросе</translation>
    </message>
    <message>
        <source>file &quot;%1&quot; is not a picture: the line stays in the question</source>
        <translation>файл «%1» не является рисунком: строка остаётся в вопросе</translation>
    </message>
    <message>
        <source>no right answer: no written answer begins with &quot;+&quot;</source>
        <translation>нет правильного ответа: ни один записанный ответ не начинается с «+»</translation>
    </message>
    <message>
        <source>place %1 is already taken by an answer above</source>
        <translation>место %1 уже занято ответом выше</translation>
    </message>
    <message>
        <source>place %1 is beyond the number of answers (%2): the answer gets no place</source>
        <translation>место %1 больше числа ответов (%2): ответ остаётся без места</translation>
    </message>
    <message>
        <source>places without an answer: %1</source>
        <translation>места без ответа: %1</translation>
    </message>
    <message>
        <source>this answer and those after it are not written: a task holds at most 10 answers</source>
        <translation>этот и следующие ответы не записываются: в задании не больше 10 ответов</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no choice sign: in this choice task the line is a wrong answer</source>
        <translation>«%1» — не знак выбора: в задании с выбором строка считается неверным ответом</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no place number: in this order task the answer gets no place</source>
        <translation>«%1» — не номер места: в задании на упорядочение ответ остаётся без места</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no input sign: in this input task the line is an expected answer</source>
        <translation>«%1» — не знак ввода: в задании с вводом строка считается ожидаемым ответом</translation>
    </message>
    <message>
        <source>blank before the answer sign: the line is read as question text</source>
        <translation>отступ перед знаком ответа: строка читается как текст вопроса</translation>
    </message>
    <message>
        <source>blank before the answer sign: the line continues the answer above</source>
        <translation>отступ перед знаком ответа: строка продолжает ответ выше</translation>
    </message>
</context>
<context>
    <name>ExamoraImport</name>
    <message>
        <source>the task has no type: the task is skipped</source>
        <translation>у задания нет типа: задание пропущено</translation>
    </message>
    <message>
        <source>unknown task type &quot;%1&quot;: the task is skipped</source>
        <translation>неизвестный тип задания «%1»: задание пропущено</translation>
    </message>
    <message>
        <source>no question text: the task is skipped</source>
        <translation>нет текста вопроса: задание пропущено</translation>
    </message>
    <message>
        <source>no answers: the task is skipped</source>
        <translation>нет ответов: задание пропущено</translation>
    </message>
    <message>
        <source>the picture of task %1 is larger than 64 MiB: it is left out</source>
        <translation>рисунок задания %1 больше 64 МиБ: он пропущен</translation>
    </message>
    <message>
        <source>the picture of task %1 is not valid base64: it is left out</source>
        <translation>рисунок задания %1 — не правильный base64: он пропущен</translation>
    </message>
    <message>
        <source>the picture of task %1 begins like no known kind of picture file: it is left out</source>
        <translation>рисунок задания %1 не начинается как файл рисунка известного вида: он пропущен</translation>
    </message>
    <message>
        <source>the type %1 was decided by answers that are not in the document: the task becomes %2</source>
        <translation>тип %1 определили ответы, которых нет в документе: задание становится %2</translation>
    </message>
    <message>
        <source>variant %1 has no place number: it gets no place</source>
        <translation>у варианта %1 нет номера места: он остаётся без места</translation>
    </message>
    <message>
        <source>place &quot;%2&quot; of variant %1 is no number from 1 to 10: the variant gets no place</source>
        <translation>место «%2» варианта %1 — не число от 1 до 10: вариант остаётся без места</translation>
    </message>
    <message>
        <source>CorrectAnswer &quot;%2&quot; of variant %1 is neither True nor False: the variant counts as wrong</source>
        <translation>CorrectAnswer «%2» варианта %1 — ни True, ни False: вариант считается неверным</translation>
    </message>
    <message>
        <source>unknown element &quot;%1&quot;: its content is left out</source>
        <translation>неизвестный элемент «%1»: его содержимое пропущено</translation>
    </message>
    <message>
        <source>element &quot;%1&quot; does not belong in a task of type %2: its content is left out</source>
        <translation>элемент «%1» не относится к заданию типа %2: его содержимое пропущено</translation>
    </message>
    <message>
        <source>element &quot;%1&quot; appears again: the repetition is left out</source>
        <translation>элемент «%1» встречается снова: повтор пропущен</translation>
    </message>
    <message>
        <source>answers after the tenth are left out: a task holds at most 10 answers</source>
        <translation>ответы после десятого пропущены: в задании не больше 10 ответов</translation>
    </message>
    <message>
        <source>the caption of value %1 held a TAB or a line break, which the document gives as a space</source>
        <translation>подпись значения %1 содержала табуляцию или перевод строки, которые документ передаёт пробелом</translation>
    </message>
    <message>
        <source>the tasks of group %1 follow those of the groups before it: a saved document holds one group</source>
        <translation>задания группы %1 идут после заданий предыдущих групп: сохранённый документ содержит одну группу</translation>
    </message>
    <message>
        <source>The test document is not well-formed XML: line %1: %2</source>
        <translation>Документ теста — не правильно построенный XML: строка %1 (%2)</translation>
    </message>
    <message>
        <source>bytes that are not valid %1</source>
        <translation>байты, недопустимые в кодировке %1</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>символ NUL</translation>
    </message>
    <message>
        <source>The document is no Examora test document: its root element is &quot;%1&quot;</source>
        <translation>Документ — не тест Examora: его корневой элемент «%1»</translation>
    </message>
    <message>
        <source>The test document declares entities (line %1): an Examora test document has none, so it is not read</source>
        <translation>Документ теста объявляет сущности (строка %1): в тесте Examora их нет, поэтому он не читается</translation>
    </message>
    <message>
        <source>The test document declares attribute lists (line %1): an Examora test document has none, so it is not read</source>
        <translation>Документ теста объявляет списки атрибутов (строка %1): в тесте Examora их нет, поэтому он не читается</translation>
    </message>
    <message>
        <source>The test document refers to the entity &quot;%1&quot; (line %2), which is not expanded: an Examora test document uses only the five predefined ones</source>
        <translation>Документ теста ссылается на сущность «%1» (строка %2), которая не раскрывается: тест Examora использует только пять предопределённых</translation>
    </message>
    <message>
        <source>The test document is too large to read: from line %1 on, one text or tag is longer than %2 characters</source>
        <translation>Документ теста слишком велик для чтения: начиная со строки %1, один текст или тег длиннее %2 символов</translation>
    </message>
    <message>
        <source>The test document is not read: the tag on line %1 has more than %2 attributes, where the tags of an Examora test document have three at most</source>
        <translation>Документ теста не читается: у тега в строке %1 больше %2 атрибутов, а у тегов теста Examora их не больше трёх</translation>
    </message>
    <message>
        <source>The test document cannot be read: %1</source>
        <translation>Документ теста не читается (%1)</translation>
    </message>
    <message>
        <source>The folder is a symbolic link</source>
        <translation>папка — символическая ссылка</translation>
    </message>
    <message>
        <source>The folder belongs to another user</source>
        <translation>папка принадлежит другому пользователю</translation>
    </message>
</context>
<context>
    <name>Failures</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <comment>the reason in our own words</comment>
        <translation>Не удалось открыть файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <comment>the reason in the system&apos;s words</comment>
        <translation>Не удалось открыть файл «%1» (%2).</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <comment>the reason in our own words</comment>
        <translation>Не удалось создать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <comment>the reason in the system&apos;s words</comment>
        <translation>Не удалось создать файл «%1» (%2).</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <comment>the reason in our own words</comment>
        <translation>Не удалось записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <comment>the reason in the system&apos;s words</comment>
        <translation>Не удалось записать файл «%1» (%2).</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <comment>opening a file</comment>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <comment>creating a file</comment>
        <translation>папка не найдена</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>нет прав доступа</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>на диске нет места</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>исчерпана квота на диске</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>диск доступен только для чтения</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>файл слишком большой</translation>
    </message>
    <message>
        <source>The test document would replace the task file</source>
        <translation>Тестовый документ нельзя сохранить поверх файла, из которого взяты задания</translation>
    </message>
    <message>
        <source>Picture file &quot;%1&quot; is larger than 64 MiB</source>
        <translation>Файл рисунка «%1» больше 64 МиБ</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is not valid UTF-8 (line %2, column %3)</source>
        <translation>Файл «%1» записан не в кодировке UTF-8: неверный знак в строке %2, столбце %3</translation>
    </message>
    <message>
        <source>Index out of bounds (%1)</source>
        <translation>В тексте нет ни одного задания</translation>
    </message>
</context>
<context>
    <name>GiftImport</name>
    <message>
        <source>the answer block is not closed with &quot;}&quot;: the question is skipped</source>
        <translation>блок ответов не закрыт знаком «}»: вопрос пропущен</translation>
    </message>
    <message>
        <source>&quot;{&quot; inside the answer block: the question is skipped</source>
        <translation>«{» внутри блока ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>&quot;}&quot; outside an answer block: the question is skipped</source>
        <translation>«}» вне блока ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>a second answer block: the question is skipped</source>
        <translation>второй блок ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the title is not closed with &quot;::&quot;: the question is skipped</source>
        <translation>название не закрыто знаками «::»: вопрос пропущен</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands before the first &quot;=&quot; or &quot;~&quot; of the answer block: the question is skipped</source>
        <translation>«%1» стоит перед первым «=» или «~» блока ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>an answer without text: the question is skipped</source>
        <translation>ответ без текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the answer block holds no answer: the question is skipped</source>
        <translation>в блоке ответов нет ни одного ответа: вопрос пропущен</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number: the question is skipped</source>
        <translation>«%1» — не число: вопрос пропущен</translation>
    </message>
    <message>
        <source>no question text: the question is skipped</source>
        <translation>нет текста вопроса: вопрос пропущен</translation>
    </message>
    <message>
        <source>a matching question cannot be brought along: the question is skipped</source>
        <translation>вопрос на соответствие перенести нельзя: вопрос пропущен</translation>
    </message>
    <message>
        <source>an essay question cannot be brought along: the question is skipped</source>
        <translation>вопрос-эссе перенести нельзя: вопрос пропущен</translation>
    </message>
    <message>
        <source>a description without answers cannot be brought along: it is skipped</source>
        <translation>описание без ответов перенести нельзя: оно пропущено</translation>
    </message>
    <message>
        <source>feedback cannot be brought along: it is left out</source>
        <translation>отзывы перенести нельзя: они опущены</translation>
    </message>
    <message>
        <source>no answer is right: the choice question has no right answer</source>
        <translation>ни один ответ не верен: в вопросе с выбором нет правильного ответа</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; gives partial credit (%2 %): it is left out</source>
        <translation>ответ «%1» даёт частичный балл (%2 %): он опущен</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; gives credit (%2 %), but only one answer can be right: it is marked wrong</source>
        <translation>ответ «%1» даёт балл (%2 %), но верным может быть только один ответ: он отмечен неверным</translation>
    </message>
    <message>
        <source>the answer %1 allows a tolerance of %2: it is left out</source>
        <translation>ответ %1 допускает погрешность %2: он опущен</translation>
    </message>
    <message>
        <source>the answer %1 is a range: it is left out</source>
        <translation>ответ %1 — диапазон: он опущен</translation>
    </message>
    <message>
        <source>no answer with full credit is left: the question is skipped</source>
        <translation>не осталось ни одного ответа с полным баллом: вопрос пропущен</translation>
    </message>
    <message>
        <source>a picture in the HTML text cannot be brought along: it is left out</source>
        <translation>рисунок в тексте HTML перенести нельзя: он опущен</translation>
    </message>
</context>
<context>
    <name>GiftWriter</name>
    <message>
        <source>the question has no text: it is left out</source>
        <translation>в вопросе нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers: it is left out</source>
        <translation>в вопросе нет ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers left: it is left out</source>
        <translation>в вопросе не осталось ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>answer %1 has no text, which GIFT cannot say: it is left out</source>
        <translation>у ответа %1 нет текста, а GIFT такой ответ записать не может: ответ пропущен</translation>
    </message>
    <message>
        <source>a choice question with fewer than two answers reads otherwise in GIFT: it is left out</source>
        <translation>вопрос с выбором, в котором меньше двух ответов, в GIFT прочитается иначе: вопрос пропущен</translation>
    </message>
    <message>
        <source>none of the first ten answers is right, which Moodle refuses: the question is left out</source>
        <translation>ни один из первых десяти ответов не верен, а Moodle такой вопрос не принимает: вопрос пропущен</translation>
    </message>
    <message>
        <source>only one of the first ten answers is right, the others beyond the tenth are left out: the question reads back as a single choice question</source>
        <translation>верен только один из первых десяти ответов, остальные верные, после десятого, опущены: вопрос прочитается как вопрос с одним верным ответом</translation>
    </message>
    <message>
        <source>GIFT cannot carry an order question: it is left out</source>
        <translation>GIFT не передаёт вопросы на упорядочивание: вопрос пропущен</translation>
    </message>
    <message>
        <source>GIFT cannot carry several input fields: the question is left out</source>
        <translation>GIFT не передаёт несколько полей ввода: вопрос пропущен</translation>
    </message>
    <message>
        <source>GIFT cannot carry the caption of an input field: the question is left out</source>
        <translation>GIFT не передаёт подпись поля ввода: вопрос пропущен</translation>
    </message>
    <message>
        <source>the input field accepts an empty answer, which GIFT cannot say: that answer is left out</source>
        <translation>поле ввода принимает пустой ответ, а GIFT его записать не может: этот ответ опущен</translation>
    </message>
    <message>
        <source>GIFT cannot carry the picture: it is left out</source>
        <translation>GIFT не передаёт рисунок: он опущен</translation>
    </message>
    <message>
        <source>its texts hold blanks that HTML shows as one space or none: several in a row, at the ends of a line, or tabs</source>
        <translation>в текстах вопроса есть пробелы, которые HTML покажет одним пробелом или не покажет вовсе: несколько подряд, в начале или в конце строки, табуляции</translation>
    </message>
</context>
<context>
    <name>MoodleReader</name>
    <message>
        <source>a question of type &quot;%1&quot; cannot be brought along: it is skipped</source>
        <translation>вопрос типа «%1» перенести нельзя: он пропущен</translation>
    </message>
    <message>
        <source>no question text: the question is skipped</source>
        <translation>нет текста вопроса: вопрос пропущен</translation>
    </message>
    <message>
        <source>no answers: the question is skipped</source>
        <translation>нет ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>no answer is right: the choice question has no right answer</source>
        <translation>ни один ответ не верен: в вопросе с выбором нет правильного ответа</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; gives credit (%2 %), but only one answer can be right: it is marked wrong</source>
        <translation>ответ «%1» даёт балл (%2 %), но верным может быть только один ответ: он отмечен неверным</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; gives partial credit (%2 %): it is left out</source>
        <translation>ответ «%1» даёт частичный балл (%2 %): он опущен</translation>
    </message>
    <message>
        <source>the answer %1 allows a tolerance of %2: it is left out</source>
        <translation>ответ %1 допускает погрешность %2: он опущен</translation>
    </message>
    <message>
        <source>the answer &quot;%1&quot; is no number: it is left out</source>
        <translation>ответ «%1» — не число: он опущен</translation>
    </message>
    <message>
        <source>no answer with full credit is left: the question is skipped</source>
        <translation>не осталось ни одного ответа с полным баллом: вопрос пропущен</translation>
    </message>
    <message>
        <source>Moodle shows %1 of the %2 items of this ordering question: all of them are brought along</source>
        <translation>Moodle показывает %1 из %2 элементов этого вопроса на упорядочивание: перенесены все</translation>
    </message>
    <message>
        <source>the ordering question has %1 items: a test document holds the first ten</source>
        <translation>в вопросе на упорядочивание %1 элементов: документ теста содержит первые десять</translation>
    </message>
    <message>
        <source>a blank of type &quot;%1&quot; is neither short answer nor numerical: the question is skipped</source>
        <translation>пропуск типа «%1» — ни короткий ответ, ни числовой: вопрос пропущен</translation>
    </message>
    <message>
        <source>feedback cannot be brought along: it is left out</source>
        <translation>отзывы перенести нельзя: они опущены</translation>
    </message>
    <message>
        <source>hints and the penalty for another try cannot be brought along: they are left out</source>
        <translation>подсказки и штраф за новую попытку перенести нельзя: они опущены</translation>
    </message>
    <message>
        <source>tags cannot be brought along: they are left out</source>
        <translation>теги перенести нельзя: они опущены</translation>
    </message>
    <message>
        <source>pictures other than the first of the question text cannot be brought along: they are left out</source>
        <translation>рисунки, кроме первого рисунка текста вопроса, перенести нельзя: они опущены</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; of the question text is not in the file: it is left out</source>
        <translation>рисунка «%1» из текста вопроса нет в файле: он опущен</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; is not valid base64: it is left out</source>
        <translation>рисунок «%1» — не правильный base64: он опущен</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; is larger than 64 MiB: it is left out</source>
        <translation>рисунок «%1» больше 64 МиБ: он опущен</translation>
    </message>
    <message>
        <source>the picture &quot;%1&quot; begins like no known kind of picture file: it is left out</source>
        <translation>рисунок «%1» не начинается как файл рисунка известного вида: он опущен</translation>
    </message>
    <message>
        <source>The document is no Moodle XML file: its root element is &quot;%1&quot;</source>
        <translation>Документ — не файл Moodle XML: его корневой элемент «%1»</translation>
    </message>
    <message>
        <source>The Moodle XML file refers to the entity &quot;%1&quot; (line %2), which is not expanded: only the five predefined ones are</source>
        <translation>Файл Moodle XML ссылается на сущность «%1» (строка %2), которая не раскрывается: раскрываются только пять предопределённых</translation>
    </message>
    <message>
        <source>The Moodle XML file is not well-formed XML: line %1: %2</source>
        <translation>Файл Moodle XML — не правильно построенный XML: строка %1 (%2)</translation>
    </message>
    <message>
        <source>bytes that are not valid %1</source>
        <translation>байты, недопустимые в кодировке %1</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>символ NUL</translation>
    </message>
    <message>
        <source>The Moodle XML file declares entities (line %1): Moodle writes none, so it is not read</source>
        <translation>Файл Moodle XML объявляет сущности (строка %1): Moodle их не пишет, поэтому файл не прочитан</translation>
    </message>
    <message>
        <source>The Moodle XML file declares attribute lists (line %1): Moodle writes none, so it is not read</source>
        <translation>Файл Moodle XML объявляет списки атрибутов (строка %1): Moodle их не пишет, поэтому файл не прочитан</translation>
    </message>
    <message>
        <source>The Moodle XML file is too large to read: from line %1 on, one text or tag is longer than %2 characters</source>
        <translation>Файл Moodle XML слишком велик для чтения: начиная со строки %1, один текст или тег длиннее %2 символов</translation>
    </message>
    <message>
        <source>The Moodle XML file is not read: the tag on line %1 has more than %2 attributes, where the tags Moodle writes have three at most</source>
        <translation>Файл Moodle XML не прочитан: у тега в строке %1 больше %2 атрибутов, а у тегов, которые пишет Moodle, их не больше трёх</translation>
    </message>
    <message>
        <source>The Moodle XML file cannot be read: %1</source>
        <translation>Файл Moodle XML нельзя прочитать: %1</translation>
    </message>
</context>
<context>
    <name>MoodleWriter</name>
    <message>
        <source>the question has no text: it is left out</source>
        <translation>в вопросе нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers: it is left out</source>
        <translation>в вопросе нет ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers left: it is left out</source>
        <translation>в вопросе не осталось ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>answer %1 has no text, which Moodle refuses: it is left out</source>
        <translation>у ответа %1 нет текста, а Moodle такой ответ не принимает: ответ пропущен</translation>
    </message>
    <message>
        <source>Moodle refuses a choice or order question with fewer than two answers: it is left out</source>
        <translation>Moodle не принимает вопрос с выбором или на упорядочивание, в котором меньше двух ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>none of the first ten answers is right, which Moodle refuses: the question is left out</source>
        <translation>ни один из первых десяти ответов не верен, а Moodle такой вопрос не принимает: вопрос пропущен</translation>
    </message>
    <message>
        <source>only one of the first ten answers is right, the others beyond the tenth are left out: the question reads back as a single choice question</source>
        <translation>верен только один из первых десяти ответов, остальные верные, после десятого, опущены: вопрос прочитается как вопрос с одним верным ответом</translation>
    </message>
    <message>
        <source>the places of the variants are missing or repeat: the variants are written in the order given, which Moodle takes for the right one</source>
        <translation>номера мест вариантов пропущены или повторяются: варианты записаны в данном порядке, и Moodle сочтёт его верным</translation>
    </message>
    <message>
        <source>input field %1 accepts an empty answer, which Moodle refuses: that answer is left out</source>
        <translation>поле ввода %1 принимает пустой ответ, а Moodle его не принимает: этот ответ опущен</translation>
    </message>
    <message>
        <source>input field %1 has an empty answer, which Moodle refuses: the field is left out</source>
        <translation>у поля ввода %1 пустой ответ, а Moodle его не принимает: поле опущено</translation>
    </message>
    <message>
        <source>input field %1 has an empty caption, which Moodle XML cannot tell from none: it is written without one</source>
        <translation>у поля ввода %1 пустая подпись, а Moodle XML не отличает её от отсутствия подписи: поле записано без подписи</translation>
    </message>
    <message>
        <source>the caption of input field %1 holds a line break, which a cloze question cannot: it is written as a space</source>
        <translation>в подписи поля ввода %1 есть перенос строки, а вопрос с пропусками его не допускает: вместо переноса записан пробел</translation>
    </message>
    <message>
        <source>an answer of input field %1 holds a line break, which a cloze question cannot: it is written as a space</source>
        <translation>в ответе поля ввода %1 есть перенос строки, а вопрос с пропусками его не допускает: вместо переноса записан пробел</translation>
    </message>
    <message>
        <source>its texts hold blanks that HTML shows as one space or none: several in a row, at the ends of a line, or tabs</source>
        <translation>в текстах вопроса есть пробелы, которые HTML покажет одним пробелом или не покажет вовсе: несколько подряд, в начале или в конце строки, табуляции</translation>
    </message>
</context>
<context>
    <name>TaskTextWriter</name>
    <message>
        <source>the first question begins with an answer sign, which the first line of a task text cannot: a line &quot;-&quot; that the conversion skips stands before it</source>
        <translation>первый вопрос начинается со знака ответа, а первая строка текста заданий так начинаться не может: перед ним стоит строка «-», которую преобразование пропускает</translation>
    </message>
    <message>
        <source>the question has no text: it is left out</source>
        <translation>в вопросе нет текста: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question is a lone &quot;?&quot;, which task text reads as a blank line: it is left out</source>
        <translation>вопрос состоит из одного «?», который в тексте заданий читается как пустая строка: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question has no answers left: it is left out</source>
        <translation>у вопроса не осталось ответов: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question would read as the name of a picture: it is left out</source>
        <translation>вопрос читался бы как имя файла рисунка: вопрос пропущен</translation>
    </message>
    <message>
        <source>the question holds a NUL character or characters that task text reads as a forced line break (&quot;^*^*^*^*^&quot;): it is left out</source>
        <translation>в вопросе есть символ NUL или знаки, которые в тексте заданий читаются как принудительный перенос строки («^*^*^*^*^»): вопрос пропущен</translation>
    </message>
    <message>
        <source>the first variant has no place, which task text cannot say among ten variants: the question is left out</source>
        <translation>у первого варианта нет места, а среди десяти вариантов текст заданий этого не выразит: вопрос пропущен</translation>
    </message>
    <message>
        <source>answer &quot;%1&quot; would read as a caption and a value: it is left out</source>
        <translation>ответ «%1» читался бы как подпись и значение: ответ пропущен</translation>
    </message>
    <message>
        <source>the caption of answer &quot;%1&quot; cannot be written: the answer is left out</source>
        <translation>подпись ответа «%1» не записать: ответ пропущен</translation>
    </message>
    <message>
        <source>the picture&apos;s path &quot;%1&quot; cannot be written in an image line: the picture is left out</source>
        <translation>путь к рисунку «%1» не записать в строке рисунка: рисунок пропущен</translation>
    </message>
    <message>
        <source>other accepted answers left out: %1</source>
        <translation>другие допустимые ответы опущены: %1</translation>
    </message>
    <message>
        <source>the picture is not saved as a file: it is left out</source>
        <translation>рисунок не сохранён в файл: он пропущен</translation>
    </message>
</context>
<context>
    <name>TestDocumentWriter</name>
    <message>
        <source>other accepted answers left out: %1</source>
        <translation>другие допустимые ответы опущены: %1</translation>
    </message>
</context>
</TS>
