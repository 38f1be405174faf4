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
</TS>
